// The completion scripts as shell: templates/completion.{bash,zsh,fish}.in, read into the
// generator when the build is configured, so that it needs no file beside it when it runs.
// Each @KEY@ in them is filled from the table (fillTemplate, completion_words.h).
#pragma once

#include <string_view>

namespace docgen {

extern const std::string_view kBashCompletionTemplate;
extern const std::string_view kZshCompletionTemplate;
extern const std::string_view kFishCompletionTemplate;

}  // namespace docgen

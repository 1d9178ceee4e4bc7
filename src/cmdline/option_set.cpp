#include "cmdline/option_set.h"

#include <algorithm>
#include <array>
#include <utility>

#include "cmdline/text.h"

namespace cmdline {
namespace {

Error parseError(ErrorKind kind, std::string_view prefix, std::string_view detail) {
  std::string message;
  message.reserve(prefix.size() + detail.size());
  message += prefix;
  message += detail;
  return Error{kind, std::move(message)};
}

Error invalidBooleanError(std::string_view value, std::string_view name) {
  std::string message = "invalid boolean value ";
  appendQuotedText(message, value);
  message += " for -";
  message += name;
  message += ": parsing ";
  appendQuotedText(message, value);
  message += ": invalid syntax";
  return Error{ErrorKind::kInvalidBooleanValue, std::move(message)};
}

}  // namespace

OptionNames::Iterator::Iterator(std::string_view nameList, bool atEnd)
    : rest_(nameList), morePieces_(!atEnd), atEnd_(atEnd) {
  if (!atEnd_) {
    ++*this;
  }
}

OptionNames::Iterator& OptionNames::Iterator::operator++() {
  if (!morePieces_) {
    atEnd_ = true;
    return *this;
  }
  std::size_t comma = 0;
  while (comma < rest_.size() && rest_[comma] != ',') {
    ++comma;
  }
  current_ = trimSpaces(std::string_view(rest_.data(), comma));
  if (comma == rest_.size()) {
    morePieces_ = false;
  } else {
    rest_.remove_prefix(comma + 1);
  }
  return *this;
}

std::size_t OptionNames::size() const {
  // One name more than there are commas, empty pieces included.
  return 1 + static_cast<std::size_t>(std::count(nameList_.begin(), nameList_.end(), ','));
}

std::string_view OptionEntry::textForm() const {
  if (kind == OptionKind::kBoolean) {
    return booleanValue ? "true" : "false";
  }
  return textValue;
}

const OptionEntry* OptionSet::find(std::string_view name) const {
  // Names of one level are short and mostly differ in length or first letter: testing
  // those first keeps the byte comparison for the one entry that matches.
  for (const OptionEntry& entry : entries) {
    if (entry.name.size() == name.size() && (name.empty() || entry.name[0] == name[0]) &&
        entry.name == name) {
      return &entry;
    }
  }
  return nullptr;
}

OptionEntry* OptionSet::find(std::string_view name) {
  return const_cast<OptionEntry*>(std::as_const(*this).find(name));
}

OptionSet buildOptionSet(std::span<const OptionDescriptor> descriptors) {
  OptionSet set;
  // Most options have a long and a short name; counting them exactly costs another pass.
  set.entries.reserve(2 * descriptors.size());
  for (const OptionDescriptor& descriptor : descriptors) {
    for (std::string_view name : splitOptionNames(descriptor.name)) {
      OptionEntry& entry = set.entries.emplace_back();
      entry.name = name;
      entry.kind = descriptor.kind;
      if (descriptor.kind == OptionKind::kText) {
        entry.textValue = descriptor.defaultValue;
      }
    }
  }
  return set;
}

std::optional<bool> parseBooleanText(std::string_view text) {
  static constexpr std::array<std::string_view, 6> kTrue = {"1", "t", "T", "TRUE", "true", "True"};
  static constexpr std::array<std::string_view, 6> kFalse = {"0",     "f",     "F",
                                                             "FALSE", "false", "False"};
  for (std::string_view accepted : kTrue) {
    if (text == accepted) {
      return true;
    }
  }
  for (std::string_view accepted : kFalse) {
    if (text == accepted) {
      return false;
    }
  }
  return std::nullopt;
}

Result parseOptions(OptionSet& set, std::span<const std::string_view> tokens) {
  std::size_t next = 0;  // the first remaining token; nothing is ever shifted
  while (next < tokens.size()) {
    const std::string_view token = tokens[next];
    if (token.size() < 2 || token[0] != '-') {
      break;
    }
    if (token == "--") {
      ++next;
      break;
    }
    std::string_view namePart = token.substr(token[1] == '-' ? 2 : 1);
    if (!namePart.empty() && (namePart[0] == '-' || namePart[0] == '=')) {
      return parseError(ErrorKind::kBadFlagSyntax, "bad flag syntax: ", token);
    }
    ++next;

    std::string_view name = namePart;
    std::optional<std::string_view> attachedValue;
    if (const std::size_t equals = namePart.find('=', 1); equals != std::string_view::npos) {
      name = namePart.substr(0, equals);
      attachedValue = namePart.substr(equals + 1);
    }

    OptionEntry* entry = set.find(name);
    if (entry == nullptr) {
      return parseError(ErrorKind::kUndefinedFlag, "flag provided but not defined: -", name);
    }
    if (entry->kind == OptionKind::kBoolean) {
      bool value = true;
      if (attachedValue) {
        const std::optional<bool> parsed = parseBooleanText(*attachedValue);
        if (!parsed) {
          return invalidBooleanError(*attachedValue, name);
        }
        value = *parsed;
      }
      entry->booleanValue = value;
    } else if (attachedValue) {
      entry->textValue = *attachedValue;
    } else if (next < tokens.size()) {
      entry->textValue = tokens[next++];
    } else {
      return parseError(ErrorKind::kMissingFlagValue, "flag needs an argument: -", name);
    }
    entry->source = ValueSource::kCommandLine;
  }
  set.positionals = tokens.subspan(next);
  return std::nullopt;
}

namespace {

// Whether one of the names in `nameList` is that of an entry typed on the command line.
// A name can only be one of them if the list holds its text, which one search tells;
// only then are the names split out and compared.
bool anyNameTyped(std::string_view nameList, std::span<const OptionEntry* const> typed) {
  for (const OptionEntry* entry : typed) {
    if (nameList.find(entry->name) == std::string_view::npos) {
      continue;
    }
    for (std::string_view name : splitOptionNames(nameList)) {
      if (name == entry->name) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

Result normaliseOptionForms(OptionSet& set, std::span<const OptionDescriptor> descriptors) {
  std::vector<const OptionEntry*> typed;
  for (const OptionEntry& entry : set.entries) {
    if (entry.source == ValueSource::kCommandLine) {
      typed.push_back(&entry);
    }
  }
  if (typed.empty()) {
    return std::nullopt;
  }
  for (const OptionDescriptor& descriptor : descriptors) {
    const OptionNames names = splitOptionNames(descriptor.name);
    if (!anyNameTyped(descriptor.name, typed) || names.size() < 2) {
      continue;
    }
    // Only names typed on the command line count; names filled in below do not.
    const OptionEntry* source = nullptr;
    for (std::string_view name : names) {
      const OptionEntry* entry = set.find(name);
      if (entry == nullptr || entry->source != ValueSource::kCommandLine) {
        continue;
      }
      if (source == nullptr) {
        source = entry;
        continue;
      }
      std::string message = "Cannot use two forms of the same flag: ";
      message += name;
      message += ' ';
      message += source->name;
      return Error{ErrorKind::kTwoFormsOfFlag, std::move(message)};
    }
    if (source == nullptr) {
      continue;
    }
    for (std::string_view name : names) {
      OptionEntry* entry = set.find(name);
      if (entry == nullptr || entry->source == ValueSource::kCommandLine) {
        continue;
      }
      // Values pass through their text form, as between options of different kinds.
      const std::string_view text = source->textForm();
      if (entry->kind == OptionKind::kBoolean) {
        entry->booleanValue = parseBooleanText(text).value_or(false);
      } else {
        entry->textValue = text;
      }
      entry->source = ValueSource::kOtherForm;
    }
  }
  return std::nullopt;
}

bool optionBool(const OptionSet& set, std::string_view name) {
  const OptionEntry* entry = set.find(name);
  if (entry == nullptr) {
    return false;
  }
  if (entry->kind == OptionKind::kBoolean) {
    return entry->booleanValue;
  }
  return parseBooleanText(entry->textValue).value_or(false);
}

std::string_view optionText(const OptionSet& set, std::string_view name) {
  const OptionEntry* entry = set.find(name);
  return entry == nullptr ? std::string_view() : entry->textForm();
}

bool outerOptionBool(std::span<const OptionSet* const> chain, std::string_view name) {
  if (chain.size() > 1) {
    chain = chain.subspan(1);
  }
  for (const OptionSet* set : chain) {
    if (set->find(name) != nullptr) {
      return optionBool(*set, name);
    }
  }
  return false;
}

std::size_t positionalCount(const OptionSet& set) {
  return set.positionals.size();
}

bool hasPositionals(const OptionSet& set) {
  return !set.positionals.empty();
}

std::string_view positionalAt(const OptionSet& set, std::size_t index) {
  return index < set.positionals.size() ? set.positionals[index] : std::string_view();
}

std::string_view firstPositional(const OptionSet& set) {
  return positionalAt(set, 0);
}

std::span<const std::string_view> positionalTail(const OptionSet& set) {
  return set.positionals.size() < 2 ? std::span<const std::string_view>()
                                    : set.positionals.subspan(1);
}

}  // namespace cmdline

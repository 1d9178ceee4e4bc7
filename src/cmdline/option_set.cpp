/*
 * Turns one level's tokens into option values and leftover positionals, then answers lookups by
 * name. Parsing walks the tokens once, resolves each name by a linear search and writes to the
 * value slot that shares the option's index. Typed names are kept as bits, which a second pass
 * reads to refuse two names of one option. The lookups read whatever the set holds, so they give
 * defaults until parsing has run.
 */
#include "cmdline/option_set.h"

#include <bit>

namespace cmdline {
namespace {

bool twoOrMoreBitsSet(std::uint8_t bits) {
  // Subtracting one and masking clears the lowest set bit, so something remains only if there was
  // another: 6 & 5 is 4, but 4 & 3 is 0. Zero wraps around and still gives 0.
  return (bits & (bits - 1U)) != 0;
}

}  // namespace

OptionSet buildOptionSet(const OptionList& options) {
  return OptionSet(options);
}

std::optional<NameMatch> OptionSet::find(std::string_view name) const {
  for (std::size_t option = 0; option < options_.size(); ++option) {
    const OptionDescriptor& descriptor = options_[option];
    for (std::size_t index = 0; index < descriptor.names.size(); ++index) {
      if (descriptor.names[index] == name) {
        return NameMatch{option, index, &descriptor};
      }
    }
  }
  return std::nullopt;
}

std::optional<bool> parseBooleanText(std::string_view text) {
  static constexpr std::string_view kTrue[] = {"1", "t", "T", "TRUE", "true", "True"};
  static constexpr std::string_view kFalse[] = {"0", "f", "F", "FALSE", "false", "False"};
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

Result parseOptions(OptionSet& set, Tokens tokens) {
  std::size_t next = 0;  // the first remaining token; nothing is ever shifted
  while (next < tokens.size()) {
    const char* const token = tokens[next];
    const TokenKind kind = classifyToken(token);
    if (kind == TokenKind::kTerminator) {
      ++next;
      break;
    }
    if (kind != TokenKind::kOption) {
      break;  // the positionals begin here
    }
    // One dash or two mean the same. classifyToken has already ruled out "-" and "--", so at least
    // one byte follows the dashes here.
    const char* const namePart = token + (token[1] == '-' ? 2 : 1);
    if (namePart[0] == '-' || namePart[0] == '=') {
      return Error{ErrorKind::kBadFlagSyntax, token};
    }
    ++next;

    // The name runs to the first "=" after its first byte; the rest is an attached value.
    std::size_t nameLength = 1;
    while (namePart[nameLength] != '\0' && namePart[nameLength] != '=') {
      ++nameLength;
    }
    const std::string_view name(namePart, nameLength);
    const bool hasAttachedValue = namePart[nameLength] == '=';
    const char* const attachedValue = namePart + nameLength + 1;  // when hasAttachedValue

    const std::optional<NameMatch> match = set.find(name);
    if (!match) {
      return Error{ErrorKind::kUndefinedFlag, name};
    }
    OptionValue& value = set.values_[match->option];
    if (match->descriptor->kind == OptionKind::kBoolean) {
      // A boolean never takes the following token: "-v false" sets it to true and leaves "false"
      // as the first positional.
      bool parsed = true;
      if (hasAttachedValue) {
        const std::optional<bool> text = parseBooleanText(attachedValue);
        if (!text) {
          return Error{ErrorKind::kInvalidBooleanValue, std::string_view(attachedValue), name};
        }
        parsed = *text;
      }
      value.boolean = parsed;
    } else if (hasAttachedValue) {
      // For "--name=" this is an empty text but not null, so it still replaces the default.
      value.typedText = attachedValue;
    } else if (next < tokens.size()) {
      // The next token is the value whatever it looks like, even "--" or another option's name.
      value.typedText = tokens[next++];
    } else {
      return Error{ErrorKind::kMissingFlagValue, name};
    }
    value.typedNames |= static_cast<std::uint8_t>(1U << match->name);
  }
  // Reached only on success: after an error the positionals stay unset, while values read before
  // the bad token remain in the set.
  set.positionals_ = tokens.subspan(next);
  return std::nullopt;
}

Result normaliseOptionForms(const OptionSet& set) {
  for (std::size_t option = 0; option < set.options().size(); ++option) {
    // Names are walked in list order: the first typed one is the source, and a second
    // typed one is refused. Every name reads the option's one value, so nothing is copied.
    const std::uint8_t typed = set.value(option).typedNames;
    if (!twoOrMoreBitsSet(typed)) {
      continue;
    }
    const OptionNames& names = set.options()[option].names;
    const auto source = static_cast<std::size_t>(std::countr_zero(typed));
    // The shift drops the source bit and those below it. With typed 10 (bits 1 and 3), source is
    // 1, 10 >> 2 is 2 with one trailing zero, and later is 1 + 1 + 1 = 3.
    const auto later =
        static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(typed >> (source + 1)))) +
        source + 1;
    return Error{ErrorKind::kTwoFormsOfFlag, names[later], names[source]};
  }
  return std::nullopt;
}

Result parseLevel(OptionSet& set, Tokens tokens) {
  Result result = parseOptions(set, tokens);
  if (Result twoForms = normaliseOptionForms(set)) {
    result = twoForms;
  }
  return result;
}

bool optionBool(const OptionSet& set, std::string_view name) {
  const std::optional<NameMatch> match = set.find(name);
  if (!match) {
    return false;
  }
  if (match->descriptor->kind == OptionKind::kBoolean) {
    return set.value(match->option).boolean;
  }
  // An option that was not typed is judged by its default text.
  return parseBooleanText(set.text(match->option)).value_or(false);
}

std::string_view optionText(const OptionSet& set, std::string_view name) {
  const std::optional<NameMatch> match = set.find(name);
  if (!match) {
    return {};
  }
  if (match->descriptor->kind == OptionKind::kBoolean) {
    return set.value(match->option).boolean ? "true" : "false";
  }
  return set.text(match->option);
}

bool outerOptionBool(std::span<const OptionSet* const> chain, std::string_view name) {
  if (chain.size() > 1) {
    chain = chain.subspan(1);
  }
  for (const OptionSet* set : chain) {
    // The nearest remaining level that declares the name decides, even when its value is false;
    // levels further out are not asked.
    if (set->find(name)) {
      return optionBool(*set, name);
    }
  }
  return false;
}

std::size_t positionalCount(const OptionSet& set) {
  return set.positionals().size();
}

bool hasPositionals(const OptionSet& set) {
  return !set.positionals().empty();
}

std::string_view positionalAt(const OptionSet& set, std::size_t index) {
  const Tokens positionals = set.positionals();
  return index < positionals.size() ? std::string_view(positionals[index]) : std::string_view();
}

std::string_view firstPositional(const OptionSet& set) {
  return positionalAt(set, 0);
}

Tokens positionalTail(const OptionSet& set) {
  const Tokens positionals = set.positionals();
  return positionals.size() < 2 ? Tokens() : positionals.subspan(1);
}

}  // namespace cmdline

// The tables of the README, the user's README and the release notes that repeat facts of
// the layer say what the layer says.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/command_table.h"
#include "brickwise/version.h"
#include "cmdline/errors.h"
#include "cmdline/help_screens.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

std::string trimmed(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(' ');
  const std::size_t end = text.find_last_not_of(' ');
  return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

// The two-column table that follows `heading` in `document`, without its header and
// separator rows.
Rows tableAfter(const std::string& document, const std::string& heading) {
  const std::string path = std::string(BRICKWISE_SOURCE_DIR) + "/" + document;
  std::ifstream readme(path);
  EXPECT_TRUE(readme) << "cannot read " << path;
  Rows rows;
  std::string line;
  while (std::getline(readme, line) && line != heading) {
  }
  bool inTable = false;
  while (std::getline(readme, line)) {
    if (line.rfind('|', 0) != 0) {
      if (inTable) {
        break;
      }
      continue;
    }
    const bool header = !inTable;
    inTable = true;
    const std::size_t middle = line.find('|', 1);
    const std::size_t last = line.rfind('|');
    if (header || line.rfind("|-", 0) == 0 || middle == last) {
      continue;
    }
    rows.emplace_back(trimmed(line.substr(1, middle - 1)),
                      trimmed(line.substr(middle + 1, last - middle - 1)));
  }
  return rows;
}

TEST(Readme, ExitStatusTablesSayWhatTheLayerSays) {
  Rows expected;
  for (const cmdline::ExitStatusMeaning& row : cmdline::kExitStatusMeanings) {
    expected.emplace_back(std::to_string(row.status), std::string(row.meaning));
  }
  EXPECT_EQ(tableAfter("README.md", "### Exit status"), expected);
  EXPECT_EQ(tableAfter("doc/README.md", "## Exit status"), expected);
  EXPECT_EQ(tableAfter("CHANGELOG.md", "- Exit statuses:"), expected);
}

// The cells of each row of the table with `header` as its header row in `document`.
std::vector<std::vector<std::string>> tableWithHeader(const std::string& document,
                                                      const std::string& header) {
  const std::string path = std::string(BRICKWISE_SOURCE_DIR) + "/" + document;
  std::ifstream readme(path);
  EXPECT_TRUE(readme) << "cannot read " << path;
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(readme, line) && line != header) {
  }
  while (std::getline(readme, line) && line.rfind('|', 0) == 0) {
    if (line.rfind("|-", 0) == 0) {
      continue;
    }
    std::vector<std::string> cells;
    for (std::size_t begin = 1, end; (end = line.find('|', begin)) != std::string::npos;
         begin = end + 1) {
      cells.push_back(trimmed(line.substr(begin, end - begin)));
    }
    rows.push_back(cells);
  }
  return rows;
}

std::string quotedNames(const std::string& name) {
  return "`" + name + "`";
}

// The command tables of the READMEs (the Windows one too): each command the program serves,
// the built-in help command too, by its name, its aliases and its usage text, in the
// program's order.
TEST(Readme, CommandTablesSayWhatTheProgramSays) {
  std::vector<std::vector<std::string>> expected;
  for (const cmdline::CommandDescriptor& command : brickwise::application().commands) {
    std::string aliases;
    for (const std::string_view alias : command.aliases) {
      aliases += (aliases.empty() ? "" : ", ") + quotedNames(std::string(alias));
    }
    expected.push_back(
        {quotedNames(std::string(command.name)), aliases, std::string(command.usage)});
  }
  ASSERT_EQ(expected.size(), 4U);
  for (const char* document : {"README.md", "doc/README.md"}) {
    EXPECT_EQ(tableWithHeader(document, "| command | alias | what it does |"), expected)
        << document;
  }
  // The Windows README's plain text: "    NAME, ALIAS   TEXT" under the synopsis.
  std::vector<std::vector<std::string>> listed;
  std::ifstream windows(std::string(BRICKWISE_SOURCE_DIR) + "/doc/windows/README.txt");
  ASSERT_TRUE(windows);
  std::string line;
  while (std::getline(windows, line) && line.find("    brickwise [global options]") != 0) {
  }
  std::getline(windows, line);
  while (std::getline(windows, line) && line.rfind("    ", 0) == 0) {
    const std::size_t gap = line.find("  ", 4);
    const std::string names = line.substr(4, gap - 4);
    const std::size_t comma = names.find(", ");
    listed.push_back({quotedNames(names.substr(0, comma)),
                      comma == std::string::npos ? "" : quotedNames(names.substr(comma + 2)),
                      trimmed(line.substr(gap))});
  }
  EXPECT_EQ(listed, expected) << "doc/windows/README.txt";
}

std::string documentText(const std::string& document) {
  std::ifstream file(std::string(BRICKWISE_SOURCE_DIR) + "/" + document);
  EXPECT_TRUE(file) << "cannot read " << document;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The README of the Windows zip is plain text: its exit statuses are lines of two spaces,
// the status, two spaces and the meaning, under the heading "Exit status".
TEST(Readme, TheWindowsReadmeSaysWhatTheProgramDoes) {
  const std::string text = documentText("doc/windows/README.txt");
  Rows expected;
  for (const cmdline::ExitStatusMeaning& row : cmdline::kExitStatusMeanings) {
    expected.emplace_back(std::to_string(row.status), std::string(row.meaning));
  }
  Rows listed;
  std::istringstream lines(text.substr(text.find("\nExit status\n\n") + 1));
  std::string line;
  std::getline(lines, line);
  std::getline(lines, line);
  while (std::getline(lines, line) && line.rfind("  ", 0) == 0) {
    const std::size_t gap = line.find("  ", 2);
    listed.emplace_back(line.substr(2, gap - 2), line.substr(gap + 2));
  }
  EXPECT_EQ(listed, expected);
  EXPECT_NE(text.find("brickwise-" + std::string(brickwise::kVersion) + "-x86_64-pc-windows-gnu"),
            std::string::npos);
  EXPECT_NE(text.find("Version " + std::string(brickwise::kVersion) + " is"), std::string::npos);
  EXPECT_NE(text.find(std::string(" ") + cmdline::kErrorDebugVariable + " is set"),
            std::string::npos);
  EXPECT_NE(text.find("    brickwise [global options] command [command options] [arguments...]\n"),
            std::string::npos);
  // Plain text for Notepad and type: no Markdown code spans, no CR of its own (the zip
  // adds them), no TAB.
  EXPECT_EQ(text.find_first_of("`\r\t"), std::string::npos);
}

// What the shells expand in a line before a completion sees it, as the zsh completion test
// shows of zsh: the README says it, where it used to say that nothing is expanded.
TEST(Readme, SaysWhatEachShellExpandsBeforeTheCompletion) {
  std::ifstream readme(std::string(BRICKWISE_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(readme);
  std::string text, word;
  while (readme >> word) {
    text += (text.empty() ? "" : " ") + word;
  }
  EXPECT_NE(text.find("bash and fish expand nothing; zsh runs the command substitutions (`$(…)` "
                      "and backticks) in the word being completed"),
            std::string::npos);
  EXPECT_EQ(text.find("nothing in it is expanded"), std::string::npos);
}

// The README's table of the layer's modules lists the floors of src/ladder.txt, in order,
// each with the headers of its modules (a system's source of a platform header has none).
TEST(Readme, ModuleTableListsTheFloorsOfTheLadder) {
  Rows expected;
  std::ifstream ladder(std::string(BRICKWISE_SOURCE_DIR) + "/src/ladder.txt");
  ASSERT_TRUE(ladder);
  std::string line;
  while (std::getline(ladder, line)) {
    const std::size_t colon = line.find(':');
    if (line.empty() || line[0] == '#' || colon == std::string::npos) {
      continue;
    }
    std::istringstream modules(line.substr(colon + 1));
    std::string headers;
    for (std::string module; modules >> module;) {
      const std::string header = module + ".h";
      if (module.rfind("cmdline/", 0) == 0 &&
          std::ifstream(std::string(BRICKWISE_SOURCE_DIR) + "/src/" + header)) {
        headers += (headers.empty() ? "`" : ", `") + header.substr(8) + "`";
      }
    }
    if (!headers.empty()) {
      expected.emplace_back(line.substr(0, colon), headers);
    }
  }
  Rows listed = tableAfter("README.md", "The floors of the layer, from the top:");
  for (auto& [floor, rest] : listed) {
    rest = trimmed(rest.substr(0, rest.find('|')));
  }
  EXPECT_EQ(listed, expected);
}

}  // namespace

# Loads the generated fish completions and compares what `complete -C` proposes for a
# table of command lines (those the three shells' tests share, and descriptions).
#   fish --no-config fish_completion_test.fish GENERATED-DIR HOSTILE-DIR CASES
for script in $argv[1]/brickwise.fish $argv[2]/hostile.fish
    fish --no-config -n $script; or begin
        echo "syntax error in $script"
        exit 1
    end
    source $script; or exit 1
end

# Rows for all three shells, and those marked for fish.
set -l cases (string replace -r -- '^\{[^}]*fish[^}]*\}' '' <$argv[3] | string match -r -- '^\[.*'); or exit 1

set -l workdir (mktemp -d)
cd $workdir; or exit 1
mkdir out src
touch brickwise.toml notes.txt a:b.toml

set -g failures 0

# check EXPECTED LINE: the candidates for LINE that begin with its last word, sorted, are
# the words of EXPECTED (separated by blanks; a backslash makes the next character part of
# a word). A directory's "/" is left out. When nothing begins with the word, fish offers
# what matches it otherwise.
function check -a expected line
    set -l word (string unescape --style=script -- (string replace -r -- '^.* ' '' $line))
    set -l actual (complete -C $line | string replace -r '\t.*' '' | string replace -r '(.)/$' '$1' |
        string match -- "$word*" | sort)
    printf '%s\n' $expected | read -t -a -l words
    set -l want (printf '%s\n' $words | sort)
    if test "$actual" != "$want"
        printf 'FAIL: [%s]\n  expected: %s\n  actual:   %s\n' $line "$want" "$actual"
        set failures (math $failures + 1)
    end
end

# shown CANDIDATE DESCRIPTION LINE: completing LINE proposes CANDIDATE with DESCRIPTION.
function shown -a candidate description line
    if not contains -- $candidate\t$description (complete -C $line)
        printf 'FAIL: [%s] does not show: %s\n' $line $candidate\t$description
        complete -C $line
        set failures (math $failures + 1)
    end
end

# The cases that the three shells' tests share.
for row in $cases
    set -l parts (string match -r -- '^\[(.*)\] *(.*)$' $row); or continue
    check $parts[3] $parts[2]
end
shown build 'build a new project from a brickwise template' 'brickwise '
shown --config 'specify alternative brickwise config file (default: "brickwise.[toml|json|yaml]")' 'brickwise build --con'

# The hostile table: descriptions that would break the script.
shown --where 'a DIRectory: $PWD\'s (default: "~/it\'s:$HOME")' 'hostile -'
shown go 'go: it\'s `now` $HOME' 'hostile '
shown --dir 'a dir; \\ backslash: \'q\'' 'hostile go -'
shown --ref '\'ref\' $(nothing) ${x} (default: "\\\\")' 'hostile go -'

rm -rf $workdir
if test $failures -gt 0
    echo "$failures cases failed"
    exit 1
end

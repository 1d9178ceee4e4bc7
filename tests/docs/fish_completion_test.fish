# Loads the generated fish completions and compares what `complete -C` proposes for a
# table of command lines.
#   fish --no-config fish_completion_test.fish GENERATED-DIR HOSTILE-DIR
for script in $argv[1]/brickwise.fish $argv[2]/hostile.fish
    fish --no-config -n $script; or begin
        echo "syntax error in $script"
        exit 1
    end
    source $script; or exit 1
end

set -l workdir (mktemp -d)
cd $workdir; or exit 1
mkdir out src
touch brickwise.toml notes.txt a:b.toml

set -g failures 0

# check EXPECTED LINE: the candidates for LINE, sorted, are the words of EXPECTED.
function check -a expected line
    set -l actual (complete -C $line | string replace -r '\t.*' '' | sort)
    set -l want (string split -n ' ' -- $expected | sort)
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

# The command position: commands and aliases, or the global options.
check 'b build f fetch h help l list' 'brickwise '
check 'b build' 'brickwise b'
check '--help --verbose --version -V -h -v' 'brickwise -'
check 'l list' 'brickwise -V l'
check 'b build f fetch h help l list' 'brickwise -- '
check '' 'brickwise nosuch '
# After a command: its options and the help option, never the global options.
check '--checkout --config --force --help --noprompt --path --replay --update -b -c -f -h -o -r -u -x' 'brickwise build -'
check '--help --long --prompts -h -l -p' 'brickwise l -'
check '' 'brickwise build -V'
# One dash and two are equivalent before any name: one dash gets the long names with one.
check '-c -checkout -config' 'brickwise build -c'
check '-config' 'brickwise build -con'
check '-verbose -version' 'brickwise -ver'
# Options may follow arguments, but only the first run of options is read: an argument
# that breaks it, or "--", ends the options. A value is no argument.
check '--force' 'brickwise build tmpl --fo'
check '--config' 'brickwise build tmpl --co'
check '--config' 'brickwise build tmpl -f --co'
check '--force' 'brickwise build -c x --fo'
check '--force' 'brickwise build tmpl -c x --fo'
check '' 'brickwise build --force tmpl --co'
check '' 'brickwise build -c x tmpl --fo'
check '' 'brickwise build -- --fo'
check '' 'brickwise build -f -- --fo'
check '' 'brickwise build tmpl -c -- --fo'
check '' 'brickwise build --force tmpl -c '
check '' 'brickwise build -c -'
# No second name of an option already given at the same level; the same name again is fine.
check '--version' 'brickwise -V --ver'
check '--help --version -V -h -v' 'brickwise -V -'
check '--help --verbose --version -h -v' 'brickwise --verbose -'
check '--version' 'brickwise -V=false --ver'
check '--help' 'brickwise -h build --h'
check '--checkout' 'brickwise build -c x --c'
check '-checkout -config' 'brickwise build --config x -c'
check '' 'brickwise build -c x --config=b'
# Values: files after --config, directories after --path, nothing after --checkout.
check 'a:b.toml brickwise.toml notes.txt out/ src/' 'brickwise build --config '
check 'brickwise.toml' 'brickwise build -c b'
check '--config=brickwise.toml' 'brickwise build --config=b'
check 'a:b.toml brickwise.toml notes.txt out/ src/' 'brickwise build -config '
check 'brickwise.toml' 'brickwise build tmpl -config b'
check '-config=brickwise.toml' 'brickwise build -config=b'
check 'src/' 'brickwise build -path s'
check '-path=src/' 'brickwise build -path=s'
check 'out/ src/' 'brickwise build --path '
check 'src/' 'brickwise build -o s'
check '--path=src/' 'brickwise build --path=s'
check '' 'brickwise build --checkout '
check '' 'brickwise build -b m'
# The help command proposes the commands as its topic, once.
check 'build fetch help list' 'brickwise help '
check 'build' 'brickwise h b'
check '' 'brickwise help build '
check '--help -h' 'brickwise help -'
shown build 'build a new project from a brickwise template' 'brickwise '
shown --config 'specify alternative brickwise config file (default: "brickwise.[toml|json|yaml]")' 'brickwise build --con'

# The hostile table: names that need quoting, descriptions that would break the script.
check '$x a:b go h help it\'s plain' 'hostile '
check '--dir --dry-run' 'hostile it\\\'s --d'
check 'out/' 'hostile \$x --dir o'
check 'brickwise.toml' 'hostile -w b'
check '--dir --dry-run' 'hostile go x --d'
check '' 'hostile go --dry-run x --d'
check '--loud' 'hostile -w x --l'
check '' 'hostile -w x --w'
shown --where 'a DIRectory: $PWD\'s (default: "~/it\'s:$HOME")' 'hostile -'
shown go 'go: it\'s `now` $HOME' 'hostile '
shown --dir 'a dir; \\ backslash: \'q\'' 'hostile go -'
shown --ref '\'ref\' $(nothing) ${x} (default: "\\\\")' 'hostile go -'

rm -rf $workdir
if test $failures -gt 0
    echo "$failures cases failed"
    exit 1
end

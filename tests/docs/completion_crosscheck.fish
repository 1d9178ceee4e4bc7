# Completes command lines with the generated fish completions and prints what
# `complete -C` proposes: one candidate a line, without its description, and a line
# holding only \x1e after each command line's. LINES holds one command line a line.
#   fish --no-config completion_crosscheck.fish LINES SCRIPT...
set -l lines $argv[1]
for script in $argv[2..-1]
    source $script; or exit 1
end
while read -l line
    complete -C $line | string replace -r '\t.*' ''
    printf '\x1e\n'
end <$lines

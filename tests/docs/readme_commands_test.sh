#!/bin/sh
# Runs what the READMEs tell a reader to type, where it can run here:
# - each example line of their Usage sections (`brickwise ARGS  # OUTPUT (status N)` or
#   `# status N`; in the Windows README's plain text, the indented ones) against the
#   program, for its output and exit status;
# - the README's two commands that set a fresh machine up, with stand-ins for sudo, apt-get
#   and cmake that record what runs and fail an install that runs without root: once as a
#   user with sudo, once as root on a machine without it, typed as the README says then
#   (without `sudo`). The packages installed are among those .ci/run installs, the presets
#   the commands name exist, and the second command is the test workflow.
#   readme_commands_test.sh PROGRAM SOURCE-DIR
set -u
program=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

fail() {
  printf 'FAIL: %s\n' "$*"
  status=1
}

# The fenced blocks of the section under HEADING in FILE, lines prefixed with the block's
# number.
blocks() {
  awk -v heading="$2" '
    $0 == heading { inside = 1; next }
    inside && /^## / { exit }
    inside && /^```/ { fenced = !fenced; if (fenced) count++; next }
    inside && fenced { print count " " $0 }' "$1"
}

for readme in README.md doc/README.md doc/windows/README.txt; do
  case $readme in
    *.txt) examples=$(sed -n 's/^    \(brickwise .*#.*\)/\1/p' "$source/$readme") ;;
    *) examples=$(blocks "$source/$readme" '## Usage' | sed -n 's/^[0-9]* \(brickwise .*#.*\)/\1/p') ;;
  esac
  [ -n "$examples" ] || { fail "$readme's Usage section has no example lines" && continue; }
  printf '%s\n' "$examples" | while IFS= read -r line; do
    arguments=${line%%#*}
    expected=${line#*# }
    wanted_status=$(printf '%s\n' "$expected" | sed -n 's/.*status \([0-9]*\).*/\1/p')
    case $expected in
      status*) wanted_output='' check_output=no ;;
      *) wanted_output=${expected%% (status*} check_output=yes ;;
    esac
    # The words as the shell splits them: the examples hold no quotes.
    # shellcheck disable=SC2086
    output=$(set -- ${arguments#brickwise }; "$program" "$@" 2>/dev/null)
    actual_status=$?
    if [ "$actual_status" != "$wanted_status" ] ||
      { [ $check_output = yes ] && [ "$output" != "$wanted_output" ]; }; then
      echo "FAIL: $readme: '$line' writes '$output' and ends with $actual_status"
      exit 1
    fi
  done || status=1
done

# The fresh machine: the first two blocks of Build and test.
setup=$(blocks "$source/README.md" '## Build and test' | sed -n 's/^1 //p')
tests=$(blocks "$source/README.md" '## Build and test' | sed -n 's/^2 //p')
[ "$(printf '%s\n' "$setup" | wc -l)" -eq 1 ] || fail "the first command is not one line: $setup"
[ "$tests" = 'cmake --workflow --preset test' ] || fail "the second command is: $tests"
packages=$(printf '%s\n' "$setup" | sed -n 's/.*apt-get install -y \([^&]*[^& ]\) *&&.*/\1/p')
[ -n "$packages" ] || fail "the first command installs no packages: $setup"
ci_packages=$(sed -n '/^packages=(/,/)/p; /^packages+=(/,/)/p' "$source/.ci/run" | tr '()' '  ')
for package in $packages; do
  printf '%s\n' "$ci_packages" | grep -qw -- "$package" ||
    fail "the first command installs $package, which .ci/run does not"
done
for preset in $(printf '%s\n%s\n' "$setup" "$tests" | grep -o -- '--preset [a-z]*' | cut -d' ' -f2); do
  grep -q "\"name\": \"$preset\"" "$source/CMakePresets.json" || fail "no preset $preset"
done

# The README's two lists of presets, with and without warnings as errors, are every
# configure preset that CMakePresets.json makes so, inheritance followed.
cat >"$work/presets.cmake" <<'EOF'
file(READ "${PRESETS}" json)
string(JSON count LENGTH "${json}" configurePresets)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON name GET "${json}" configurePresets ${index} name)
  string(JSON preset_${name} GET "${json}" configurePresets ${index})
  list(APPEND names ${name})
endforeach()
# The value a preset or the first of its ancestors sets.
function(resolve name out)
  string(JSON value ERROR_VARIABLE missing GET "${preset_${name}}" cacheVariables
         CMAKE_COMPILE_WARNING_AS_ERROR)
  if(missing)
    set(value OFF)
    string(JSON parent ERROR_VARIABLE none GET "${preset_${name}}" inherits)
    if(NOT none)
      resolve(${parent} value)
    endif()
  endif()
  set(${out} ${value} PARENT_SCOPE)
endfunction()
foreach(name IN LISTS names)
  string(JSON hidden ERROR_VARIABLE shown GET "${preset_${name}}" hidden)
  if(NOT hidden)
    resolve(${name} value)
    message("${value} ${name}")
  endif()
endforeach()
string(JSON count LENGTH "${json}" workflowPresets)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON name GET "${json}" workflowPresets ${index} name)
  string(JSON configure GET "${json}" workflowPresets ${index} steps 0 name)
  message("workflow ${name} ${configure}")
endforeach()
EOF
presets=$(cmake -D PRESETS="$source/CMakePresets.json" -P "$work/presets.cmake" 2>&1)
sentence=$(tr '\n' ' ' <"$source/README.md" |
  grep -o 'In the presets developers build with ([^)]*) every compiler warning is an error; in [^;]*, which users build')
listed_on=$(printf '%s\n' "$sentence" | sed 's/.*build with (\([^)]*\)).*/\1/' | grep -o "\`[a-z]*\`" | tr -d '`' | sort)
listed_off=$(printf '%s\n' "$sentence" | sed 's/.*is an error; in//' | grep -o "\`[a-z]*\`" | tr -d '`' | sort)
[ "$listed_on" = "$(printf '%s\n' "$presets" | sed -n 's/^ON //p' | sort)" ] ||
  fail "README.md lists as warnings-as-errors presets: $listed_on; CMakePresets.json: $presets"
[ "$listed_off" = "$(printf '%s\n' "$presets" | sed -n 's/^OFF //p' | sort)" ] ||
  fail "README.md lists as warning-tolerant presets: $listed_off; CMakePresets.json: $presets"
# The end-to-end tests alone, in the build tree the test workflow leaves.
e2e_line=$(tr '\n' ' ' <"$source/README.md" |
  grep -o "ctest --preset [a-z]* -L e2e\` runs only these, after the \`test\` workflow")
test_tree=$(printf '%s\n' "$presets" | sed -n 's/^workflow test //p')
[ "$(printf '%s\n' "$e2e_line" | cut -d' ' -f3)" = "$test_tree" ] ||
  fail "README.md's end-to-end line after the test workflow is not ctest --preset $test_tree: $e2e_line"

# Stand-ins: sudo runs its command as root; apt-get fails unless root runs it; cmake and
# the program record their arguments; the release workflow "builds" the program.
mkdir -p "$work/bin"
cat >"$work/bin/sudo" <<'EOF'
#!/bin/sh
FAKE_ROOT=1 exec "$@"
EOF
cat >"$work/bin/apt-get" <<'EOF'
#!/bin/sh
[ "${FAKE_ROOT:-}" = 1 ] || { echo "E: Could not open lock file - are you root?" >&2; exit 100; }
echo "apt-get $*" >>"$LOG"
EOF
cat >"$work/bin/cmake" <<'EOF'
#!/bin/sh
echo "cmake $*" >>"$LOG"
[ "$*" != "--workflow --preset release" ] && exit 0
mkdir -p build/release
printf '#!/bin/sh\necho "brickwise $*" >>"$LOG"\n' >build/release/brickwise
chmod +x build/release/brickwise
EOF
chmod +x "$work/bin/sudo" "$work/bin/apt-get" "$work/bin/cmake"
expected_log="apt-get update
apt-get install -y $packages
cmake --workflow --preset release
brickwise --help"
# run_setup NAME PATH ROOT COMMAND: the command in a new directory, with PATH and, for
# root, FAKE_ROOT set.
run_setup() {
  mkdir "$work/$1"
  if (cd "$work/$1" && PATH=$2 FAKE_ROOT=$3 LOG="$work/$1.log" sh -c "$4" >/dev/null 2>&1); then
    [ "$(cat "$work/$1.log")" = "$expected_log" ] ||
      fail "$1: the first command ran: $(cat "$work/$1.log")"
  else
    fail "$1: the first command fails: $4"
  fi
}
run_setup user "$work/bin:$PATH" '' "$setup"
# Root on a machine without sudo types it without sudo, as the README says.
mkdir -p "$work/no-sudo"
for tool in apt-get cmake; do ln -s "$work/bin/$tool" "$work/no-sudo/$tool"; done
printf '%s\n' "$setup" | grep -q 'sudo apt-get' || fail "the first command has no sudo"
grep -qF 'without either sudo' "$source/README.md" ||
  fail "README.md does not say what a machine without sudo types"
run_setup root "$work/no-sudo:$PATH" 1 "$(printf '%s\n' "$setup" | sed 's/sudo //g')"
exit $status

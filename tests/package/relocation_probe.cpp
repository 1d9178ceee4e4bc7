// A program of the command table's shape for the relocation check before packing
// (cmake/check_relocations.sh): constant data, a unique global, holding a pointer to a
// function of another unit whose address the code also takes. Run, it exits 0 when the
// start-up has filled in that pointer, 1 when it left it null.
struct Entry {
  int (*action)(int);
};

int relocationProbeAction(int value);  // relocation_probe_action.cpp

inline constexpr Entry kEntry{relocationProbeAction};

// Kept in memory so that the compiler reads the table and the chosen function at run time.
const Entry* volatile entry = &kEntry;
int (*volatile chosen)(int) = nullptr;

int main(int argc, char**) {
  chosen = argc > 1 ? relocationProbeAction : entry->action;
  return chosen != nullptr && chosen(41) == 42 ? 0 : 1;
}

#!/bin/sh
# Every start of a program under an emulator (wine, qemu-*-static) in the build, the tests
# and the checks goes through here:
#   run_emulated.sh EMULATOR [ARGUMENT...]
# The emulator, and whatever it starts, runs without the kernel's address-space
# randomisation. Wine maps its shared user data at a fixed address; with randomisation a
# mapping made before it held that address now and then, about one start in 10,000, and
# wine ended with status 1 before the program ran. Only the emulator's own mappings are
# concerned: a program keeps its own randomisation flags for the systems it runs on.
exec setarch "$(uname -m)" -R "$@"

// The function of another unit that relocation_probe.cpp's constant data points to.
int relocationProbeAction(int value) {
  return value + 1;
}

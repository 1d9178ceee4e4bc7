# cmake -D DIR=... -D FILES=name,name... -P this
# Writes DIR/SHA256SUMS for the named files of DIR, in the format `sha256sum -c` reads.
string(REPLACE "," ";" names "${FILES}")
list(SORT names)
set(sums "")
foreach(name IN LISTS names)
  file(SHA256 "${DIR}/${name}" hash)
  string(APPEND sums "${hash}  ${name}\n")
endforeach()
file(WRITE "${DIR}/SHA256SUMS" "${sums}")

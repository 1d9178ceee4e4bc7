# A fuzz run of fixed length and seed from a fresh working corpus; any finding fails it.
# Called by ctest with FUZZER, FUZZ_DIR, WORK_DIR and SECONDS defined.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/corpus ${WORK_DIR}/artifacts)

# New inputs go to the working corpus; the committed corpus and findings are only read.
execute_process(
  COMMAND ${FUZZER} -seed=1 -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
          -max_len=4096 -dict=${FUZZ_DIR}/argv.dict -print_final_stats=1
          -artifact_prefix=${WORK_DIR}/artifacts/
          ${WORK_DIR}/corpus ${FUZZ_DIR}/corpus ${FUZZ_DIR}/findings
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(GLOB artifacts ${WORK_DIR}/artifacts/*)
  message(FATAL_ERROR "The fuzz run failed (${status}). Reproducers: ${artifacts}\n"
                      "Add each to fuzz/findings/, which the test suite replays.")
endif()

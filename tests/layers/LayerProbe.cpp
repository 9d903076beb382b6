// Compiled by the layer check (CMakeLists.txt, `ctest -L layers`) against a single layer's
// include root: TEAVORA_PROBE_HEADER names a header that the layer may or may not see.
#include TEAVORA_PROBE_HEADER

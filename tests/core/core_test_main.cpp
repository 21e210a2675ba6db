// Entry point of the core's test program. The core needs no window, no OLE and no common
// controls, so GoogleTest runs alone; under MinGW the program is linked for wmain.
#include <gtest/gtest.h>

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

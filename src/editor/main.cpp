// Track editor entry point; the editor itself is not part of this build yet.
#include <cstdio>

int main()
{
    std::puts("VL-Vazero3: the track editor is not available in this build yet.");
    return 0;
}

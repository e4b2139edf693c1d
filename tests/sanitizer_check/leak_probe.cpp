// Leaks on purpose: run under the sanitizer builds' leak settings, it must be reported. A
// suppression that matches the sanitizer runtime itself (on every allocation's stack) hides it.
#include <cstdio>

int* volatile kept = nullptr;

int main()
{
    kept = new int[100];
    kept[0] = 1;
    kept = nullptr; // the only pointer to it is gone
    std::puts("leaked 400 bytes");
    return 0;
}

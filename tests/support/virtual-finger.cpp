// virtual-finger SOCKET COMMAND...: sends each command to libfprint's scripted virtual
// device, waiting up to ten seconds for it to listen. Exit status 1 when one was not taken.
#include "VirtualFinger.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: virtual-finger SOCKET COMMAND...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        if (!TVirtualFinger::Send(argv[1], argv[i], 10'000)) {
            std::fprintf(stderr, "virtual-finger: the device did not take \"%s\"\n", argv[i]);
            return 1;
        }
    }
    return 0;
}

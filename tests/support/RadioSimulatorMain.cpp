// orvane-radio-sim MODEL [CIV_ADDRESS_HEX [HZ [MODE]]]: a simulated radio of the program's model number on a
// pseudo-terminal, for checks with other programs: prints the device, then serves until its
// standard input closes.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "RadioSimulator.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: orvane-radio-sim MODEL [CIV_ADDRESS_HEX [HZ [MODE]]]\n";
        return 2;
    }
    const int model = std::atoi(argv[1]);
    const auto civ = static_cast<std::uint8_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 16) : 0x5A);
    const long long hz = argc > 3 ? std::atoll(argv[3]) : 14'025'000;
    const int mode = argc > 4 ? std::atoi(argv[4]) : 0;  // the program's mode number
    orvane::RadioSimulator radio(model, civ, hz, mode);
    if (radio.device().empty()) return 1;
    std::cout << radio.device() << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}

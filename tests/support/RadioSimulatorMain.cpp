// orvane-radio-sim MODEL [CIV_ADDRESS_HEX [HZ [MODE]]] [--as RADIO]: a simulated radio of the
// program's model number on a pseudo-terminal, for checks with other programs: prints the
// device, then serves until its standard input closes; a line "state" on it prints the radio's
// frequency and mode. RADIO names the radio among those the
// model serves where they answer differently (K2).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "RadioSimulator.h"

int main(int argc, char** argv) {
    std::string radioName;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--as" && i + 1 < argc) radioName = argv[++i];
        else args.push_back(argv[i]);
    }
    argc = static_cast<int>(args.size());
    argv = args.data();
    if (argc < 2) {
        std::cerr << "usage: orvane-radio-sim MODEL [CIV_ADDRESS_HEX [HZ [MODE]]] [--as RADIO]\n";
        return 2;
    }
    const int model = std::atoi(argv[1]);
    const auto civ = static_cast<std::uint8_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 16) : 0x5A);
    const long long hz = argc > 3 ? std::atoll(argv[3]) : 14'025'000;
    const int mode = argc > 4 ? std::atoi(argv[4]) : 0;  // the program's mode number
    orvane::RadioSimulator radio(model, civ, hz, mode);
    if (radio.device().empty()) return 1;
    if (!radioName.empty()) radio.actAs(radioName);
    std::cout << radio.device() << std::endl;
    // "state" asks where the radio is: its frequency in Hz and the program's mode number.
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "state") std::cout << radio.frequency() << ' ' << radio.mode() << std::endl;
    }
    return 0;
}

// Prepares a load test of cubrix-server: registers the players, seats them in pairs in started two-side games
// and writes one poll request body (action 31) per player, one per line, for the load tool.
//   cubrix-bench-setup PORT PLAYERS OUTPUT
#include "BenchGames.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: cubrix-bench-setup PORT PLAYERS OUTPUT\n";
        return 2;
    }
    try {
        const auto port = static_cast<unsigned short>(std::stoi(argv[1]));
        const int games = std::stoi(argv[2]) / 2;
        std::ofstream out(argv[3]);
        for (const cubrix::bench::TBenchGame& g : cubrix::bench::SeatGames(port, games, "bench"))
            for (const std::string& body : g.PollBodies) out << body << "\n";
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[3]);
        std::cout << games * 2 << " players seated in " << games << " started games\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "cubrix-bench-setup: " << e.what() << "\n";
        return 1;
    }
}

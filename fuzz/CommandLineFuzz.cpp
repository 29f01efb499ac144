// The command line: the bytes are the arguments, one a line; whatever they are, they are read into
// a command or refused as a usage error. No command runs.

#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace horde;
    FuzzSupport::Prepare();
    const std::string_view text = FuzzSupport::Text(data, size);
    std::vector<std::string> arguments{"horde"};
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        arguments.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    CommandLine::Check(static_cast<int>(argv.size()), argv.data());
    return 0;
}

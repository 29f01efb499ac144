/*
 * Turns a web address into an argument vector, has the ProcessSpawner start it, and remembers the
 * child in `running` until its exit code has been collected. Open relies on Command handing back
 * an empty vector for a refused address, so nothing is spawned for one. A program that starts but
 * then fails is noticed in ReapFinished, which has to keep being called for that.
 */
#include "frontend/links/BrowserLauncher.h"

#include <cstdlib>

#include "engine/links/LinkOpener.h"
#include "engine/log/Log.h"
#include "frontend/links/PosixProcessSpawner.h"

namespace horde {

namespace {

constexpr std::string_view desktopOpener = "xdg-open";
constexpr std::string_view addressMark = "%s";

// A run of blanks counts as one separator: " a  b " gives "a" and "b", and a blank string gives no
// words. On the last word `end` may be npos; substr clamps the length and the next search finds
// nothing, which ends the loop.
std::vector<std::string> Words(std::string_view command) {
    std::vector<std::string> words;
    std::size_t start = command.find_first_not_of(" \t");
    while (start != std::string_view::npos) {
        const std::size_t end = command.find_first_of(" \t", start);
        words.emplace_back(command.substr(start, end - start));
        start = command.find_first_not_of(" \t", end);
    }
    return words;
}

/// `word` with each "%s" replaced by `url`; true in `marked` when there was one.
std::string WithAddress(std::string_view word, std::string_view url, bool& marked) {
    std::string result;
    std::size_t from = 0;
    // The search goes on in `word` behind the mark, not in the result, so a "%s" within the
    // address is not expanded again.
    for (std::size_t at = word.find(addressMark); at != std::string_view::npos;
         at = word.find(addressMark, from)) {
        result.append(word.substr(from, at - from)).append(url);
        from = at + addressMark.size();
        marked = true;
    }
    return result.append(word.substr(from));
}

}  // namespace

BrowserLauncher::BrowserLauncher(std::unique_ptr<ProcessSpawner> starter, std::string browserVariable)
    : spawner(std::move(starter)), browser(std::move(browserVariable)) {}

BrowserLauncher BrowserLauncher::ForDesktop() {
    const char* variable = std::getenv("BROWSER");
    return BrowserLauncher(std::make_unique<PosixProcessSpawner>(), variable ? variable : "");
}

std::vector<std::string> BrowserLauncher::Command(std::string_view url, std::string_view browser) {
    if (!LinkOpener::IsOpenable(url)) {
        return {};
    }
    // Without a ':' find gives npos and the whole string is kept. An empty first command leaves no
    // words and falls back to the desktop's opener.
    std::vector<std::string> words = Words(browser.substr(0, browser.find(':')));
    if (words.empty()) {
        return {std::string(desktopOpener), std::string(url)};
    }
    bool marked = false;
    for (std::string& word : words) {
        word = WithAddress(word, url, marked);
    }
    if (!marked) {
        words.emplace_back(url);
    }
    return words;
}

bool BrowserLauncher::Open(std::string_view url) {
    const std::vector<std::string> command = Command(url, browser);
    if (command.empty()) {
        Log::Error("link {:?} not opened: only http and https addresses of a site are",
                   url.substr(0, LinkOpener::maxLength));
        return false;
    }
    ProcessSpawner::Started started = spawner->Spawn(command);
    if (started.pid < 0) {
        Log::Error("link {} not opened: {} could not be started: {}", url, command.front(), started.error);
        return false;
    }
    running.push_back({started.pid, std::string(url), command.front()});
    return true;
}

void BrowserLauncher::ReapFinished() {
    std::erase_if(running, [this](const Running& child) {
        const std::optional<int> code = spawner->Reap(child.pid);
        // No code means the child still runs, so its entry stays; code 0 drops it silently.
        if (code && *code != 0) {
            Log::Error("link {} not opened: {} ended with status {}", child.url, child.program, *code);
        }
        return code.has_value();
    });
}

}  // namespace horde

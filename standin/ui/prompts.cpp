/*
 * Keeps the scripted answers of all kinds of prompt in one list, from which each prompt takes the
 * oldest one queued under its name.
 */
#include "standin/ui/prompts.h"

#include <algorithm>
#include <list>
#include <string>

#include "standin/core/host.h"
#include "standin/core/ledger.h"

namespace standin {
namespace {

struct Line {
    std::string prompt;
    std::any answer;
};

struct Script {
    std::list<Line> lines;

    // Reports one violation for each answer that is still queued.
    void Audit() const {
        for (const Line& line : lines) Violation("the user waited in vain for a " + line.prompt);
    }
};

PerHost<Script> script;

}  // namespace

void DropAnswers() { script->lines.clear(); }

void QueueAnswer(const char* prompt, std::any answer) { script->lines.push_back({prompt, std::move(answer)}); }

std::any TakeAnswer(const char* prompt) {
    const auto line = std::ranges::find(script->lines, prompt, &Line::prompt);
    // An empty `any` is how `Prompt::Ask` learns that the prompt is cancelled.
    if (line == script->lines.end()) return {};
    // Moved out first, because `erase` destroys the line.
    std::any answer = std::move(line->answer);
    script->lines.erase(line);
    return answer;
}

}  // namespace standin

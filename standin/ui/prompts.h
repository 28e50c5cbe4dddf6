#pragma once

#include <any>
#include <optional>
#include <utility>

namespace standin {

// The user is a script: each `OnNext...` function queues the answer to one prompt of its kind. A prompt that finds no
// answer is cancelled, and an answer that no prompt has taken when the host closes is a violation. [main thread]

/// Takes back the answers that no prompt has asked for.
void DropAnswers();

/// What `Prompt` does, for answers of any type.
void QueueAnswer(const char* prompt, std::any answer);
std::any TakeAnswer(const char* prompt);

/// One kind of thing that the host asks the user.
template <class Answer>
struct Prompt {
    void OnNext(Answer answer) const { QueueAnswer(name, std::move(answer)); }

    std::optional<Answer> Ask() const {
        std::any answer = TakeAnswer(name);
        if (!answer.has_value()) return std::nullopt;
        return std::any_cast<Answer>(std::move(answer));
    }

    const char* name;  ///< No two kinds share one.
};

}  // namespace standin

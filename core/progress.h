// How far a long piece of work is (a load: reading the file, then solving the frames), for a
// caller that shows it and may cancel it from another thread. Each stage of the work is given a
// share of the whole (Stage), and tells its own fraction, 0 to 1, which reaches the caller as a
// fraction of the whole. Once the caller has cancelled, by answering false or through the stop
// token, every later check answers so, and the work gives up and keeps nothing.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>

namespace kinovo {

class Progress {
public:
    // Tells nobody and is never cancelled.
    Progress();
    // tell is told the whole work's fraction and cancels by answering false; stop cancels when a
    // stop is requested. Either may be empty.
    Progress(std::function<bool(double fraction)> tell, std::stop_token stop);

    // Tells the caller that this stage has come to fraction; false once the work is cancelled.
    bool Tell(double fraction);
    // Whether the caller has cancelled (asking the stop token afresh).
    bool Cancelled();
    // A stage that takes this one from `from` to `to`; it shares the cancellation.
    Progress Stage(double from, double to) const;
    // Tell as a function, for loops that take one.
    std::function<bool(double fraction)> Function();

private:
    struct Shared {
        std::function<bool(double)> tell;
        std::stop_token stop;
        bool cancelled = false;
    };
    std::shared_ptr<Shared> m_pShared;
    double m_fFrom = 0.0;
    double m_fTo = 1.0;
};

}  // namespace kinovo

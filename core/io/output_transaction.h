// Several outputs of one piece of work, kept all or none: each is written to its temporary as it
// comes, and only Commit puts them in place, so a step that fails after the first outputs were
// written leaves every output as it was. Streams (a pipe, /dev/stdout) cannot wait in a temporary:
// their content is held (or, for a text produced piece by piece, its producer) and written at
// Commit, before any file is renamed, so a stream that fails leaves the files untouched too.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/io/output_path.h"
#include "core/io/temporary_file.h"
#include "core/io/text_stream.h"
#include "core/result.h"

namespace kinovo {

class COutputTransaction {
public:
    COutputTransaction() = default;
    COutputTransaction(const COutputTransaction&) = delete;
    COutputTransaction& operator=(const COutputTransaction&) = delete;
    // Without Commit, removes every temporary: no output changes.
    ~COutputTransaction();

    // Writes content for path: a file to its temporary now (refusing what WriteFileAtomically
    // refuses, and a second output to the same place); a stream's content is kept for Commit. A
    // failure leaves the transaction as it was without that output.
    Status Write(const std::string& path, std::string content);
    // The same for a text produced piece by piece: a file's pieces go to its temporary as they
    // come, so the whole text is never held; a stream's producer is run at Commit, and must stay
    // valid until then.
    Status Write(const std::string& path, TextProducer produce);

    // Writes the streams, then renames every temporary over its target, in the order written.
    // Once a stream fails, no file changes. A rename that fails (the folder changed meanwhile)
    // leaves the files renamed before it in place and removes the temporaries after it.
    Status Commit();

private:
    struct Output {
        std::string shown;  // the path as given
        OutputTarget target;
        std::optional<CTemporaryFile> temporary;  // a file's
        TextProducer produce;                     // a stream's
    };

    static Status WriteStream(const Output& output);

    std::vector<Output> m_outputs;
};

}  // namespace kinovo

#include "core/io/output_transaction.h"

#include <utility>

#include "core/io/direct_output.h"

namespace kinovo {

COutputTransaction::~COutputTransaction() = default;

Status COutputTransaction::WriteStream(const Output& output) {
    Result<CDirectOutput> stream = CDirectOutput::Open(output.target, output.shown);
    if (!stream) {
        return stream.GetStatus();
    }
    CDirectOutput& open = stream.Value();
    const Status written =
        output.produce([&open](std::string_view piece) { return open.Write(piece); });
    const Status closed = open.Close();
    return written ? closed : written;
}

Status COutputTransaction::Write(const std::string& path, std::string content) {
    return Write(path, [text = std::move(content)](const TextSink& sink) { return sink(text); });
}

Status COutputTransaction::Write(const std::string& path, TextProducer produce) {
    Result<OutputTarget> resolved = ResolveOutputPath(path);
    if (!resolved) {
        return resolved.GetStatus();
    }
    Output output{path, std::move(resolved).Value(), std::nullopt, {}};
    for (const Output& other : m_outputs) {
        if (SameOutputPlace(other.target, output.target)) {
            return CannotWrite(path, MakeMessage(MessageId::writeTwice, "\"" + other.shown + "\""));
        }
    }
    if (output.target.kind != OutputKind::file) {
        output.produce = std::move(produce);
        m_outputs.push_back(std::move(output));
        return Status::Ok();
    }
    Result<CTemporaryFile> temporary = CTemporaryFile::Create(output.target.path, path);
    if (!temporary) {
        return temporary.GetStatus();
    }
    CTemporaryFile& file = temporary.Value();
    Status written = produce([&file](std::string_view piece) { return file.Write(piece); });
    if (written) {
        written = file.Finish(output.target.exists ? std::optional(output.target.permissions)
                                                   : std::nullopt);
    }
    if (!written) {
        return written;  // the temporary goes with `temporary`
    }
    output.temporary = std::move(temporary).Value();
    m_outputs.push_back(std::move(output));
    return Status::Ok();
}

Status COutputTransaction::Commit() {
    std::vector<Output> outputs = std::exchange(m_outputs, {});
    for (const Output& output : outputs) {
        if (!output.temporary) {
            if (Status written = WriteStream(output); !written) {
                return written;  // the temporaries go with `outputs`
            }
        }
    }
    for (Output& output : outputs) {
        if (output.temporary) {
            if (Status placed = output.temporary->PutInPlace(); !placed) {
                return placed;
            }
        }
    }
    return Status::Ok();
}

}  // namespace kinovo

// The messages of the layers below as the viewer shows them: each failure a file meets on its way
// in (a take text, a capture file, a marker mapping, the body's files) and each failure of an
// export reaches the user in the interface language, with its file names and numbers kept. Every
// message id has its translation, found by the id, with the core's English and the same
// placeholders; the short record's message and text from outside the program stay as they are.
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "core/io/atomic_file.h"
#include "core/refined/refined_method.h"
#include "core/take_loading.h"
#include "render/scene/scene_video.h"
#include "render/scene/skin_mesh.h"
#include "render/video/video_writer.h"
#include "tests/support/app_fixture.h"
#include "tests/support/c3d_writer.h"
#include "tests/support/drifting_capture.h"
#include "ui/message_translations.h"

namespace kinovo {
namespace {

using namespace testing;

const std::string kCorpus =
    (std::filesystem::path(__FILE__).parent_path().parent_path() / "hostile" / "corpus").string();

// A kana or a kanji: the text speaks Japanese.
bool HasJapanese(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3040 && u <= 0x30ff) || (u >= 0x4e00 && u <= 0x9fff)) {
            return true;
        }
    }
    return false;
}

// Three English words in a row: wording left in English.
bool HasEnglishWording(const QString& text) {
    static const QRegularExpression words(QStringLiteral("[A-Za-z]{2,} [A-Za-z]{2,} [A-Za-z]{2,}"));
    return text.contains(words);
}

// A folder of this process's own: the test runs in both languages at once, each writing its files.
std::string Folder() {
    static const QTemporaryDir folder;
    return folder.path().toStdString() + "/";
}

std::string WriteText(const std::string& name, const std::string& text) {
    const std::string path = Folder() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string WriteBytes(const std::string& name, const std::vector<std::byte>& bytes) {
    return WriteText(name, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// What loading the file with the viewer's loader says, the mapping asked for if one is given.
Message LoadFailure(const std::string& path, const std::string& mapping = {}) {
    TakeLoadOptions options;
    options.mapping = mapping;
    const Result<LoadedTake> loaded = LoadTake(TakeSource::File(path), options);
    return loaded ? Message() : loaded.GetStatus().GetMessage();
}

// Why the refined method could not solve the file (the load itself succeeds), with the low-pass
// cut-off given if any.
Message RefinedFailure(const std::string& path, double lowPassHz = 0.0) {
    TakeLoadOptions options;
    options.method = &RefinedMethod();
    options.settings.lowPass = {lowPassHz > 0.0, lowPassHz};
    const Result<LoadedTake> loaded = LoadTake(TakeSource::File(path), options);
    return loaded ? loaded.Value().summary.methodFailure : loaded.GetStatus().GetMessage();
}

// A capture file the built-in mappings read.
const std::string& MappedCapture() {
    static const std::string capture = WriteBytes("mapped.c3d", DriftingC3d(60));
    return capture;
}

Message MappingFailure(const std::string& mappingText) {
    return LoadFailure(MappedCapture(), WriteText("broken.mapping", mappingText));
}

// A TRC file with the header values (DataRate, Units), the names line and the frames given.
std::string TrcFile(const std::string& values, const std::string& names, const std::string& rows) {
    return WriteText("broken.trc", "PathFileType\t4\t(X/Y/Z)\tbroken.trc\nDataRate\tUnits\n" +
                                       values + "\n" + names + "\n\t\tX1\tY1\tZ1\n" + rows);
}

std::string C3dFile(const std::function<void(C3dWriter&)>& change, std::size_t cut = 0) {
    C3dWriter writer;
    writer.labels = {"LASI", "RASI"};
    writer.frames = 3;
    writer.padToBlock = false;
    change(writer);
    std::vector<std::byte> bytes = writer.Bytes();
    bytes.resize(bytes.size() - cut);
    return WriteBytes("broken.c3d", bytes);
}

// A take of 50 frames whose first record's value is replaced by the given token, or whose last
// record loses its last value when the token is empty.
std::string TakeWithValue(const std::string& token) {
    std::string text = DriftingTakeText(50);
    if (token.empty()) {
        const std::size_t end = text.size() - 3;
        text.erase(text.rfind(' ', end - 1), end - text.rfind(' ', end - 1));
        return WriteText("short_record.txt", text);
    }
    // The first record: its field number and time, then the values.
    const std::size_t record = text.find(" \\n ") + 4;
    const std::size_t value = text.find(' ', text.find(' ', record) + 1) + 1;
    text.replace(value, text.find(' ', value) - value, token);
    return WriteText("odd_value.txt", text);
}

std::string WithoutHandLeft() {
    std::string text = DriftingTakeText(50);
    for (std::size_t at; (at = text.find(":hand_left:")) != std::string::npos;) {
        text.replace(at, 11, ":hand_lft:");
    }
    return WriteText("no_hand.txt", text);
}

Message SkinFailure(const std::string& landmarks, const std::string& mesh) {
    CSkinMesh skin;
    return skin.LoadSkin(landmarks, mesh, nullptr).GetMessage();
}

struct FailureCase {
    const char* what;
    std::function<Message()> failure;  // the message of the real failure
    // English wording of the message (of each of its levels) that must not stay in Japanese.
    std::vector<std::string> wording;
};

const std::string kSixteenLandmarks = [] {
    std::string text;
    for (int i = 0; i < 16; ++i) {
        text += "1 2 3\n";
    }
    return text;
}();

const FailureCase kFailures[] = {
    {"a missing file",
     [] { return LoadFailure(Folder() + "no_such_take.txt"); },
     {"does not exist"}},
    {"a folder", [] { return LoadFailure(Folder()); }, {"is a folder"}},
    {"a text that is no take",
     [] { return LoadFailure(WriteText("words.txt", "no take")); },
     {"no frame records", "not a take"}},
    {"a take of 12 frames",
     [] { return LoadFailure(WriteText("few.txt", DriftingTakeText(12))); },
     {"holds only", "are needed"}},
    {"a take without hand_left", [] { return LoadFailure(WithoutHandLeft()); }, {"has no columns"}},
    {"a take with nan",
     [] { return LoadFailure(TakeWithValue("nan")); },
     {"is not a finite number"}},
    {"a TRC file cut after line 1",
     [] { return LoadFailure(WriteText("cut.trc", "PathFileType\t4\n")); },
     {"ends before its header"}},
    {"a TRC file without a rate",
     [] { return LoadFailure(TrcFile("fast\tmm", "Frame#\tTime\tLASI", "1\t0\t1\t2\t3\n")); },
     {"gives no frame rate", "DataRate is"}},
    {"a TRC file in furlongs",
     [] { return LoadFailure(TrcFile("100\tfurlong", "Frame#\tTime\tLASI", "1\t0\t1\t2\t3\n")); },
     {"is not one this program reads"}},
    {"a TRC file without its names line",
     [] { return LoadFailure(TrcFile("100\tmm", "1\t0\t1\t2\t3", "1\t0\t1\t2\t3\n")); },
     {"should name the markers"}},
    {"a TRC file without frames",
     [] { return LoadFailure(TrcFile("100\tmm", "Frame#\tTime\tLASI", "\n")); },
     {"no frames after its header"}},
    {"a TRC value that is no number",
     [] { return LoadFailure(TrcFile("100\tmm", "Frame#\tTime\tLASI", "1\t0\t1.2.3\t2\t3\n")); },
     {"column", "is not a number"}},
    {"a TRC frame number that is no number",
     [] { return LoadFailure(TrcFile("100\tmm", "Frame#\tTime\tLASI", "abc\t0\t1\t2\t3\n")); },
     {"the frame number", "is not a number"}},
    {"a C3D file in furlongs",
     [] { return LoadFailure(C3dFile([](C3dWriter& w) { w.units = "furlong"; })); },
     {"point unit", "is not one this program reads"}},
    {"a C3D file cut short",
     [] { return LoadFailure(C3dFile([](C3dWriter&) {}, 4)); },
     {"bytes follow there", "cut short"}},
    {"a mapping that is no file",
     [] { return LoadFailure(MappedCapture(), "no_such.mapping"); },
     {"is neither a built-in mapping"}},
    {"a mapping without entries",
     [] { return MappingFailure("# nothing\n"); },
     {"gives no marker", "target = expression"}},
    {"a mapping dividing by zero",
     [] { return MappingFailure("root = LASI / 0\n"); },
     {", line", "division by zero"}},
    {"a mapping of an unknown target",
     [] { return MappingFailure("rooot = LASI\n"); },
     {", line", "unknown target", "Kinovo marker name"}},
    {"a mapping whose weights add up to 2",
     [] { return MappingFailure("root = LASI + RASI\n"); },
     {", line", "the weights add up"}},
    {"a mapping line ending early",
     [] { return MappingFailure("root =\n"); },
     {", line", "expected a marker label", "the end of the line"}},
    {"the refined method on a take without waist markers",
     [] { return RefinedFailure(WriteText("centres.txt", DriftingTakeText(60))); },
     {"pelvis cannot be followed", "recorded together"}},
    {"the refined method filtering above its cut-off",
     [] { return RefinedFailure(WriteText("centres.txt", DriftingTakeText(60)), 60.0); },
     {"low-pass cut-off", "frames per second", "frame rate"}},
    {"a missing landmark file",
     [] { return SkinFailure(Folder() + "no_landmarks.txt", "none.x"); },
     {"The body is left out", "cannot be read"}},
    {"a landmark file of three lines",
     [] { return SkinFailure(kCorpus + "/landmarks_three_lines.txt", "none.x"); },
     {"The body is left out", "sixteen landmarks"}},
    {"a body mesh without faces",
     [] {
         return SkinFailure(WriteText("landmarks.txt", kSixteenLandmarks),
                            kCorpus + "/x_no_faces.x");
     },
     {"The body is left out", "cannot be read or used"}},
    {"a motion saved into a missing folder",
     [] { return WriteFileAtomically(Folder() + "none/motion.bvh", "x").GetMessage(); },
     {"Cannot write"}},
    {"a video without a motion",
     [] { return ExportSceneVideo({}, {}, {}).GetMessage(); },
     {"no motion to film", "choose a take"}},
    {"a video of odd size",
     [] {
         return VideoFormatProblem({641, 480, 30.0});
     },
     {"The video size", "must be even"}},
    {"a video into a missing folder",
     [] {
         const auto opened = CVideoWriter::Open(Folder() + "none/take.mp4", {});
         return opened ? Message() : opened.GetStatus().GetMessage();
     },
     {"Cannot write the video"}},
};

// Their wording stays English in both languages.
const FailureCase kUntranslated[] = {
    {"a take missing its last value",
     [] { return LoadFailure(TakeWithValue("")); },
     {"Data lackness is detected at 49-th row!"}},
};

class LocalMessageTest : public AppFixture {};

TEST_F(LocalMessageTest, EveryFailureIsToldInTheInterfaceLanguage) {
    for (const FailureCase& c : kFailures) {
        SCOPED_TRACE(c.what);
        const Message failure = c.failure();
        const std::string english = FormatMessage(failure);
        for (const std::string& words : c.wording) {
            ASSERT_NE(english.find(words), std::string::npos) << english;
        }
        const QString shown = LocalMessage(failure);
        if (!Japanese()) {
            EXPECT_EQ(shown.toStdString(), english);
            continue;
        }
        EXPECT_TRUE(HasJapanese(shown)) << english;
        EXPECT_FALSE(HasEnglishWording(shown)) << shown.toStdString();
        for (const std::string& words : c.wording) {
            EXPECT_FALSE(shown.contains(QString::fromStdString(words))) << shown.toStdString();
        }
    }
}

TEST_F(LocalMessageTest, TheShortRecordAndOutsideTextKeepTheirEnglishWording) {
    for (const FailureCase& c : kUntranslated) {
        SCOPED_TRACE(c.what);
        const Message failure = c.failure();
        const std::string english = FormatMessage(failure);
        EXPECT_EQ(english, c.wording.front());
        EXPECT_EQ(Shown(failure), english);
    }
    // A library's own words are never taken for a message of the program's, even where they read
    // as one that has a translation.
    EXPECT_EQ(Shown(PlainMessage("Permission denied")), "Permission denied");
    EXPECT_EQ(LocalMessage(MakeMessage(MessageId::videoCannotWrite, "a.mp4", "Permission denied")),
              Ui("動画 \"a.mp4\" を書き込めません: Permission denied",
                 "Cannot write the video \"a.mp4\": Permission denied"));
}

// The numbered placeholders of a text, in order of their numbers.
QStringList Placeholders(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        found << it.next().captured();
    }
    found.sort();
    return found;
}

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The Japanese translations as they ship, whatever language the test runs in.
const QTranslator& ShippedJapanese() {
    static QTranslator japanese;
    static const bool loaded = japanese.load(QStringLiteral(":/i18n/kinovo_ja.qm"));
    EXPECT_TRUE(loaded);
    return japanese;
}

TEST_F(LocalMessageTest, EveryIdHasItsEnglishAndItsJapaneseWithTheSamePlaceholders) {
    static const QRegularExpression onlyPlaceholders(QStringLiteral("^[%\\d\\W]*$"));
    std::set<MessageId> translated;
    for (const MessageTranslation& entry : MessageTranslations()) {
        SCOPED_TRACE(entry.text.key);
        EXPECT_TRUE(translated.insert(entry.id).second) << "listed twice";
        // The interface's English is the core's, word for word, under the same key.
        const QString english = Utf8(MessagePattern(entry.id));
        EXPECT_EQ(QString::fromUtf8(entry.text.source), english);
        EXPECT_EQ(std::string_view(entry.text.key), MessageKey(entry.id));
        EXPECT_FALSE(english.isEmpty());

        const QString japanese =
            ShippedJapanese().translate(kMessageContext, entry.text.source, entry.text.key);
        EXPECT_FALSE(japanese.isEmpty()) << english.toStdString();
        EXPECT_EQ(Placeholders(japanese), Placeholders(english)) << japanese.toStdString();
        if (!onlyPlaceholders.match(english).hasMatch()) {
            EXPECT_TRUE(HasJapanese(japanese)) << japanese.toStdString();
        }
        // The interface language's own, as LocalMessage finds it.
        const QString shown =
            QCoreApplication::translate(kMessageContext, entry.text.source, entry.text.key);
        EXPECT_EQ(shown, Japanese() ? japanese : english);
    }
    for (const MessageId kept : MessagesKeptInEnglish()) {
        EXPECT_TRUE(translated.insert(kept).second) << MessageKey(kept);
        EXPECT_EQ(FindMessageTranslation(kept), nullptr);
    }
    // Every id but none is in one of the two lists.
    for (std::size_t i = 1; i < kMessageIdCount; ++i) {
        EXPECT_TRUE(translated.count(static_cast<MessageId>(i)))
            << MessageKey(static_cast<MessageId>(i));
    }
    EXPECT_EQ(translated.size(), kMessageIdCount - 1);
}

TEST_F(LocalMessageTest, ANestedMessageIsTranslatedInItsPlace) {
    const Message fault =
        MakeMessage(MessageId::mappingExpectedClose, MakeMessage(MessageId::mappingEndOfLine));
    const Message message = MakeMessage(MessageId::mappingNamedLine, "legs", 3, fault);
    EXPECT_EQ(FormatMessage(message), "legs, line 3: expected ')', found the end of the line.");
    EXPECT_EQ(LocalMessage(message), Ui("legs、3 行目: ')' が必要です (実際: 行末)。",
                                        "legs, line 3: expected ')', found the end of the line."));
}

TEST_F(LocalMessageTest, APartHoldingAPlaceholderStaysAsItIs) {
    const std::string path = "\"/tmp/%1 and %2.txt\"";
    const QString shown = LocalMessage(MakeMessage(MessageId::fileMissing, path));
    EXPECT_TRUE(shown.contains(QString::fromStdString(path))) << shown.toStdString();
    EXPECT_EQ(shown, Ui("ファイル \"/tmp/%1 and %2.txt\" は存在しません。",
                        "The file \"/tmp/%1 and %2.txt\" does not exist."));
}

}  // namespace
}  // namespace kinovo

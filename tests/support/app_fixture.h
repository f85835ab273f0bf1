// The whole application started as a user starts it, on the test display, with takes of the tests'
// own registered under the built-in ids, and every message captured instead of shown in a box.
#pragma once

#include <QApplication>
#include <QSettings>
#include <QTest>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/io/take_texts.h"
#include "document/main_doc.h"
#include "tests/support/drifting_take.h"
#include "ui/kinovo_app.h"
#include "ui/language.h"
#include "ui/local_message.h"
#include "ui/main_frame.h"
#include "ui/messages.h"
#include "ui/playback_clock.h"
#include "ui/scene_view.h"

// Failed comparisons of texts print the texts, not their UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace kinovo::testing {

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_takes = {DriftingTakeText(200), DriftingTakeText(60)};
        RegisterTakeText(130, m_takes[0]);
        RegisterTakeText(131, m_takes[1]);
        m_previousSink = SetMessageSink(nullptr);
        QSettings().clear();  // every test starts as a first start does
        ASSERT_TRUE(m_app.InitInstance({}));
        QApplication::setActiveWindow(Frame());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    }
    void TearDown() override {
        m_app.ExitInstance();
        UnregisterTakeText(130);
        UnregisterTakeText(131);
        SetMessageSink(m_previousSink);
    }

    CMainFrame* Frame() const { return m_app.MainFrame(); }
    CMainDoc* Doc() const { return m_app.Document(); }
    CSceneView* View() const { return Frame()->View(); }
    CPlayerBar* Bar() const { return Frame()->m_wndPlayerBar; }

    // The interface language the test runs in, from the locale ctest gives it.
    static bool Japanese() { return CurrentLanguage() == QStringLiteral("ja"); }
    // A text of the viewer as the user sees it in either language: its Japanese or its English.
    static QString Ui(const char* japanese, const char* english) {
        return QString::fromUtf8(Japanese() ? japanese : english);
    }
    // A message of the layers below as the user sees it.
    static std::string Shown(const Message& message) { return LocalMessage(message).toStdString(); }

    std::vector<std::string> messages;

private:
    // Instead of message boxes, the tests read the messages.
    CKinovoApp m_app{[this](const std::string& text) { messages.push_back(text); }};
    std::vector<std::string> m_takes;
    MessageSink m_previousSink;
};

}  // namespace kinovo::testing

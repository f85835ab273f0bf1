// The whole application started as a user starts it, on the test display, with takes of the tests'
// own registered under the built-in ids, and every message captured instead of shown in a box.
#pragma once

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "figure_builder.h"
#include "kinovo_app.h"
#include "main_doc.h"
#include "main_frame.h"
#include "report.h"
#include "rest_pose_markers.h"
#include "scene_view.h"
#include "subject_metrics.h"
#include "take_text_builder.h"
#include "take_texts.h"

namespace kinovo::testing {

// A take of `frames` frames: the subject standing, drifting 1 cm along x per frame.
inline std::string DriftingTakeText(std::size_t frames) {
    CFigure figure;
    BuildFigure(RoundSubjectMetrics(), figure);
    TakeTextBuilder take;
    for (std::size_t f = 0; f < frames; ++f) {
        figure.root->translation = {static_cast<float>(f), 95, 0};
        take.AddFrame(RestPoseMarkers(figure));
    }
    return take.Text();
}

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_takes = {DriftingTakeText(200), DriftingTakeText(60)};
        RegisterTakeText(130, m_takes[0]);
        RegisterTakeText(131, m_takes[1]);
        m_previousSink = SetMessageSink(nullptr);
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

    std::vector<std::string> messages;

private:
    // Instead of message boxes, the tests read the messages.
    CKinovoApp m_app{[this](const std::string& text) { messages.push_back(text); }};
    std::vector<std::string> m_takes;
    MessageSink m_previousSink;
};

}  // namespace kinovo::testing

// Starting the viewer with the files of its working directory: a broken effect file ends it with
// a box naming the failure and a non-zero status; missing body files leave it running without a
// skin.
#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "render/graphics/result_codes.h"
#include "render/scene/scene_renderer.h"
#include "render/scene/skin_mesh.h"
#include "tests/support/app_fixture.h"
#include "tests/support/scene_probe.h"
#include "ui/command_ids.h"

namespace kinovo {
namespace {

std::string ReadEffect() {
    std::ifstream file(KINOVO_EFFECT_FILE);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the viewer's start-up in a working directory holding only the given effect text.
class StartUp {
public:
    explicit StartUp(const std::string& effect) {
        m_previous = QDir::currentPath();
        std::ofstream(m_dir.filePath("MyShader.fx").toStdString()) << effect;
        QDir::setCurrent(m_dir.path());
        started = app.InitInstance({});
    }
    ~StartUp() {
        app.ExitInstance();
        QDir::setCurrent(m_previous);
    }
    std::vector<std::string> messages;
    CKinovoApp app{[this](const std::string& text) { messages.push_back(text); }};
    bool started = false;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

TEST(SceneSetup, AnEffectMissingAParameterEndsTheProgramWithEFail) {
    // The light's parameter under another name: the file compiles, but the name is missing.
    std::string effect = ReadEffect();
    std::size_t renamed = 0;
    for (std::size_t at; (at = effect.find("g_vLightPosG")) != std::string::npos; ++renamed) {
        effect.replace(at, 12, "g_vLightPosW");
    }
    ASSERT_GT(renamed, 1u);
    // The box names the code; standard error says what the file lacks.
    const struct {
        const char* what;
        std::string effect;
        const char* lacks;
    } cases[] = {
        {"a parameter renamed", effect,
         "MyShader.fx: error: the effect lacks the parameter 'g_vLightPosG'\n"},
        {"an empty file", "",
         "MyShader.fx: error: the effect is empty: it declares no technique and no parameter, "
         "and needs the techniques 'PhongShader', 'PlaneShadowShader', 'BodyShader' and "
         "'BodyShadowShader', and the parameters 'g_mWorld', 'g_mWorldI', 'g_mWorldViewProj', "
         "'g_mWorldViewIT', 'g_mViewProj', 'g_vEyePos', 'g_vLightPosL', 'g_vLightPosG', "
         "'g_vAmbiColor', 'g_vDiffColor' and 'g_mMatrixPallet'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::testing::internal::CaptureStderr();
        StartUp startUp(c.effect);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(startUp.started);
        ASSERT_EQ(startUp.messages.size(), 1u);
        EXPECT_EQ(startUp.messages[0], "E_FAIL");
        EXPECT_EQ(startUp.app.ExitCode(), 0x05);  // the low byte of 0x80004005
        EXPECT_NE(log.find(c.lacks), std::string::npos) << log;
    }
}

TEST(SceneSetup, AShaderThatDoesNotCompileIsNamedAndLogged) {
    std::string effect = ReadEffect();
    const std::size_t main = effect.find("void main()");
    ASSERT_NE(main, std::string::npos);
    effect.insert(main, "this is not GLSL;\n");
    ::testing::internal::CaptureStderr();
    StartUp startUp(effect);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(startUp.started);
    ASSERT_EQ(startUp.messages.size(), 1u);
    EXPECT_EQ(startUp.messages[0], ResultName(KINOVO_E_EFFECTCOMPILE));
    EXPECT_NE(startUp.app.ExitCode(), 0);
    EXPECT_FALSE(log.empty());
}

TEST(SceneSetup, WithoutTheBodyFilesTheViewerStartsAndDrawsWithoutASkin) {
    const std::string text = testing::DriftingTakeText(50);
    RegisterTakeText(130, text);
    ::testing::internal::CaptureStderr();
    StartUp startUp(ReadEffect());
    ASSERT_TRUE(startUp.started);
    EXPECT_TRUE(startUp.messages.empty());  // no box: the viewer works without a body
    // Why the body is missing is said in the status bar, in the interface language, and once on
    // standard error (below).
    const Message why = MakeMessage(MessageId::bodyLandmarksUnreadable, "low_land.txt");
    ASSERT_EQ(FormatMessage(why),
              "The body is left out: the landmark file \"low_land.txt\" cannot be read.");
    EXPECT_EQ(startUp.app.MainFrame()->m_wndStatusBar->currentMessage(), LocalMessage(why));
    CSceneView* view = startUp.app.MainFrame()->View();
    EXPECT_FALSE(view->Renderer()->Skin()->HasMesh());
    startUp.app.MainFrame()->Action(ID_TAKE_FOREHAND_1)->trigger();
    view->m_pCamera->ApplyPreset(2);
    view->m_pCamera->Zoom(2.5f);
    view->m_pCamera->Pan({0, 0.9f, 0});
    view->m_display.m_bShowSkin = true;
    view->RefreshViewInverse();
    const QImage withSkin = view->LastImage();
    EXPECT_GT(testing::CountPixels(withSkin, testing::IsMarkerRed), 0);
    view->m_display.m_bShowSkin = false;
    view->SendRenderScene(0);
    // The skin toggle shows nothing: only the frame rate text may differ.
    const QImage withoutSkin = view->LastImage();
    EXPECT_EQ(withSkin.copy(0, 150, 640, 330), withoutSkin.copy(0, 150, 640, 330));
    UnregisterTakeText(130);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "kinovo: " + FormatMessage(why) + "\n");
}

}  // namespace
}  // namespace kinovo

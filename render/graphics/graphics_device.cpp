#include "render/graphics/graphics_device.h"

#include <dlfcn.h>
#include <link.h>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLVersionFunctionsFactory>
#include <QSurfaceFormat>

#include <cstring>
#include <string_view>
#include <vector>

#include "render/graphics/surface_format.h"

namespace kinovo {

namespace {

// Keeps the loaded OpenGL driver modules (Mesa's "*_dri.so") in memory until the process ends.
// The X connection is closed when the application object goes, before exit, and closing it would
// unload the driver; the driver's globals still point at its allocations then, so a leak checker
// running at exit would report them as lost. A driver the process has used is worth nothing
// unloaded, so it simply stays.
void KeepOpenGLDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) -> int {
            const std::string_view path = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (path.size() > 7 && path.substr(path.size() - 7) == "_dri.so") {
                // RTLD_NOLOAD: only a module already loaded; the handle is kept on purpose.
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

float Channel(std::uint32_t color, int shift) {
    return static_cast<float>((color >> shift) & 0xFFu) / 255.0f;
}

}  // namespace

CGraphicsDevice::CGraphicsDevice() = default;

CGraphicsDevice::~CGraphicsDevice() {
    DestroyGlObjects();
    m_pContext.reset();
    if (m_pSurface) {
        m_pSurface->destroy();
    }
}

void CGraphicsDevice::DestroyGlObjects() {
    if (m_pGL == nullptr || FAILED(MakeCurrent())) {
        return;
    }
    m_pGL->glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_pGL->glDeleteFramebuffers(1, &m_nFramebuffer);
    m_pGL->glDeleteRenderbuffers(1, &m_nColorBuffer);
    m_pGL->glDeleteRenderbuffers(1, &m_nDepthStencilBuffer);
    m_nFramebuffer = m_nColorBuffer = m_nDepthStencilBuffer = 0;
    m_pContext->doneCurrent();
    m_pGL = nullptr;
}

HRESULT CGraphicsDevice::Create(int width, int height) {
    if (m_pGL != nullptr || width < 1 || height < 1 || width > kMaxBackBufferSide ||
        height > kMaxBackBufferSide) {
        return D3DERR_INVALIDCALL;
    }
    m_nWidth = width;
    m_nHeight = height;
    if (QGuiApplication::instance() == nullptr) {
        return D3DERR_NOTAVAILABLE;
    }
    const QSurfaceFormat format = SceneSurfaceFormat();
    m_pSurface = std::make_unique<QOffscreenSurface>();
    m_pSurface->setFormat(format);
    m_pSurface->create();
    m_pContext = std::make_unique<QOpenGLContext>();
    m_pContext->setFormat(format);
    if (!m_pSurface->isValid() || !m_pContext->create() ||
        !m_pContext->makeCurrent(m_pSurface.get())) {
        m_pContext.reset();
        return D3DERR_NOTAVAILABLE;
    }
    const QSurfaceFormat actual = m_pContext->format();
    if (actual.version() < qMakePair(3, 3)) {
        m_pContext.reset();
        return D3DERR_NOTAVAILABLE;
    }
    QOpenGLFunctions_3_3_Core* gl =
        QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(m_pContext.get());
    if (gl == nullptr || !gl->initializeOpenGLFunctions()) {
        m_pContext.reset();
        return D3DERR_NOTAVAILABLE;
    }
    KeepOpenGLDriversLoaded();

    gl->glGenRenderbuffers(1, &m_nColorBuffer);
    gl->glGenRenderbuffers(1, &m_nDepthStencilBuffer);
    gl->glGenFramebuffers(1, &m_nFramebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, m_nFramebuffer);
    m_pGL = gl;
    const bool complete = AllocateBackBuffer();
    const GLenum error = gl->glGetError();
    if (!complete || error != GL_NO_ERROR) {
        DestroyGlObjects();
        m_pContext.reset();
        return error == GL_OUT_OF_MEMORY ? D3DERR_OUTOFVIDEOMEMORY : D3DERR_NOTAVAILABLE;
    }

    gl->glViewport(0, 0, m_nWidth, m_nHeight);
    // Our matrices keep the winding of the original platform: front faces clockwise on screen.
    gl->glFrontFace(GL_CW);
    gl->glDepthFunc(GL_LEQUAL);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The back buffer is opaque: draws never touch alpha, which Clear sets to 1.
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    ApplyState(m_state, true);

    m_presented = QImage(m_nWidth, m_nHeight, QImage::Format_RGB32);
    Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    return Present();
}

bool CGraphicsDevice::AllocateBackBuffer() {
    QOpenGLFunctions_3_3_Core* gl = m_pGL;
    gl->glBindRenderbuffer(GL_RENDERBUFFER, m_nColorBuffer);
    gl->glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, m_nWidth, m_nHeight);
    gl->glBindRenderbuffer(GL_RENDERBUFFER, m_nDepthStencilBuffer);
    gl->glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m_nWidth, m_nHeight);
    gl->glBindRenderbuffer(GL_RENDERBUFFER, 0);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, m_nFramebuffer);
    gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  m_nColorBuffer);
    gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  m_nDepthStencilBuffer);
    const GLenum status = gl->glCheckFramebufferStatus(GL_FRAMEBUFFER);
    return status == GL_FRAMEBUFFER_COMPLETE;
}

HRESULT CGraphicsDevice::ResizeBackBuffer(int width, int height) {
    if (m_pGL == nullptr || m_bInScene || width < 1 || height < 1 || width > kMaxBackBufferSide ||
        height > kMaxBackBufferSide) {
        return D3DERR_INVALIDCALL;
    }
    if (width == m_nWidth && height == m_nHeight) {
        return S_OK;
    }
    if (const HRESULT hr = MakeCurrent(); FAILED(hr)) {
        return hr;
    }
    const int oldWidth = m_nWidth;
    const int oldHeight = m_nHeight;
    m_nWidth = width;
    m_nHeight = height;
    HRESULT result = S_OK;
    const bool complete = AllocateBackBuffer();
    if (m_pGL->glGetError() != GL_NO_ERROR || !complete) {
        m_nWidth = oldWidth;
        m_nHeight = oldHeight;
        AllocateBackBuffer();
        result = D3DERR_OUTOFVIDEOMEMORY;
    }
    m_pGL->glViewport(0, 0, m_nWidth, m_nHeight);
    Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    const HRESULT presented = Present();
    return FAILED(result) ? result : presented;
}

HRESULT CGraphicsDevice::MakeCurrent() {
    if (!m_pContext) {
        return D3DERR_INVALIDCALL;
    }
    if (QOpenGLContext::currentContext() == m_pContext.get() &&
        m_pContext->surface() == m_pSurface.get()) {
        return S_OK;
    }
    return m_pContext->makeCurrent(m_pSurface.get()) ? S_OK : D3DERR_DEVICELOST;
}

HRESULT CGraphicsDevice::BeginScene() {
    if (m_pGL == nullptr || m_bInScene) {
        return D3DERR_INVALIDCALL;
    }
    if (const HRESULT hr = MakeCurrent(); FAILED(hr)) {
        return hr;
    }
    m_pGL->glBindFramebuffer(GL_FRAMEBUFFER, m_nFramebuffer);
    m_pGL->glViewport(0, 0, m_nWidth, m_nHeight);
    m_bInScene = true;
    return S_OK;
}

HRESULT CGraphicsDevice::EndScene() {
    if (!m_bInScene) {
        return D3DERR_INVALIDCALL;
    }
    m_bInScene = false;
    m_pGL->glFlush();
    return S_OK;
}

HRESULT CGraphicsDevice::Clear(std::uint32_t flags, std::uint32_t color, float z,
                               std::uint32_t stencil) {
    if (m_pGL == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    if (const HRESULT hr = MakeCurrent(); FAILED(hr)) {
        return hr;
    }
    QOpenGLFunctions_3_3_Core* gl = m_pGL;
    gl->glBindFramebuffer(GL_FRAMEBUFFER, m_nFramebuffer);
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
        gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl->glClearColor(Channel(color, 16), Channel(color, 8), Channel(color, 0), 1.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_ZBUFFER) {
        // glClear honours the write masks: a pass that left depth writes off must not keep the
        // depth buffer from being cleared.
        gl->glDepthMask(GL_TRUE);
        gl->glClearDepth(z < 0.0f ? 0.0 : (z > 1.0f ? 1.0 : static_cast<double>(z)));
        mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    if (flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) {
        gl->glStencilMask(0xFF);
        gl->glClearStencil(static_cast<GLint>(stencil & 0xFFu));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (mask == 0) {
        return D3DERR_INVALIDCALL;
    }
    // Scissoring is never enabled by the layer, so the clear covers the whole back buffer.
    gl->glClear(mask);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    gl->glDepthMask(m_state.depthWrite ? GL_TRUE : GL_FALSE);
    return S_OK;
}

HRESULT CGraphicsDevice::Present() {
    if (m_pGL == nullptr || m_bInScene) {
        return D3DERR_INVALIDCALL;
    }
    if (const HRESULT hr = MakeCurrent(); FAILED(hr)) {
        return hr;
    }
    ReadInto(&m_presented);
    return S_OK;
}

HRESULT CGraphicsDevice::TestCooperativeLevel() const {
    return m_pGL != nullptr ? S_OK : D3DERR_INVALIDCALL;
}

HRESULT CGraphicsDevice::Reset() {
    return m_pGL != nullptr ? S_OK : D3DERR_INVALIDCALL;
}

QImage CGraphicsDevice::ReadBackBuffer() {
    QImage image(m_nWidth, m_nHeight, QImage::Format_RGB32);
    if (m_pGL == nullptr || FAILED(MakeCurrent())) {
        image.fill(Qt::black);
        return image;
    }
    ReadInto(&image);
    return image;
}

void CGraphicsDevice::ReadInto(QImage* image) {
    QOpenGLFunctions_3_3_Core* gl = m_pGL;
    if (image->size() != QSize(m_nWidth, m_nHeight) || image->format() != QImage::Format_RGB32) {
        *image = QImage(m_nWidth, m_nHeight, QImage::Format_RGB32);
    }
    gl->glBindFramebuffer(GL_FRAMEBUFFER, m_nFramebuffer);
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl->glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // BGRA with the reversed packed type gives 0xAARRGGBB words, the pixel value of Format_RGB32
    // on any byte order. OpenGL's first row is the bottom one: rows are turned over while copying.
    // Alpha is 1 everywhere already (Clear sets it and no draw writes it), so Format_RGB32's
    // promise holds and each row is copied whole.
    std::vector<std::uint32_t>& pixels = m_readBuffer;
    pixels.resize(static_cast<std::size_t>(m_nWidth) * m_nHeight);
    gl->glReadPixels(0, 0, m_nWidth, m_nHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     pixels.data());
    uchar* bits = image->bits();  // detached once, not once a row
    const auto rowBytes = static_cast<std::size_t>(m_nWidth) * sizeof(std::uint32_t);
    for (int row = 0; row < m_nHeight; ++row) {
        std::memcpy(bits + static_cast<std::size_t>(row) * image->bytesPerLine(),
                    pixels.data() + static_cast<std::size_t>(m_nHeight - 1 - row) * m_nWidth,
                    rowBytes);
    }
}

HRESULT CGraphicsDevice::SetRenderState(RenderState state, std::uint32_t value) {
    if (m_pGL == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    if (const HRESULT hr = MakeCurrent(); FAILED(hr)) {
        return hr;
    }
    PassState next = m_state;
    switch (state) {
        case RenderState::kZEnable:
            next.depthTest = value != 0;
            break;
        case RenderState::kZWriteEnable:
            next.depthWrite = value != 0;
            break;
        case RenderState::kCullMode:
            if (value == D3DCULL_NONE) {
                next.cull = CullMode::kNone;
            } else if (value == D3DCULL_CCW) {
                next.cull = CullMode::kBack;
            } else if (value == D3DCULL_CW) {
                next.cull = CullMode::kFront;
            } else {
                return D3DERR_INVALIDCALL;
            }
            break;
        case RenderState::kAlphaBlendEnable:
            next.blend = value != 0 ? BlendMode::kAlpha : BlendMode::kOff;
            break;
        case RenderState::kDitherEnable:
            m_bDither = value != 0;
            if (m_bDither) {
                m_pGL->glEnable(GL_DITHER);
            } else {
                m_pGL->glDisable(GL_DITHER);
            }
            return S_OK;
        case RenderState::kMultisampleAntialias:
        case RenderState::kSpecularEnable:
        case RenderState::kLighting:
            return S_OK;
    }
    ApplyState(next, false);
    return S_OK;
}

HRESULT CGraphicsDevice::GetViewport(Viewport* viewport) const {
    if (viewport == nullptr || m_pGL == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *viewport = Viewport{0, 0, m_nWidth, m_nHeight, 0.0f, 1.0f};
    return S_OK;
}

void CGraphicsDevice::ApplyProgramAndState(unsigned program, const PassState& state) {
    if (program != m_nProgram) {
        m_pGL->glUseProgram(program);
        m_nProgram = program;
    }
    ApplyState(state, false);
}

void CGraphicsDevice::DeleteProgram(unsigned program) {
    if (program == 0 || m_pGL == nullptr || FAILED(MakeCurrent())) {
        return;
    }
    // A deleted program stays alive while it is current, and its name may be handed out again:
    // the record of the current program must not name it afterwards.
    if (m_nProgram == program) {
        m_pGL->glUseProgram(0);
        m_nProgram = 0;
    }
    m_pGL->glDeleteProgram(program);
}

void CGraphicsDevice::ApplyState(const PassState& state, bool force) {
    QOpenGLFunctions_3_3_Core* gl = m_pGL;
    auto enable = [gl](GLenum capability, bool on) {
        if (on) {
            gl->glEnable(capability);
        } else {
            gl->glDisable(capability);
        }
    };
    if (force || state.depthTest != m_state.depthTest) {
        enable(GL_DEPTH_TEST, state.depthTest);
    }
    if (force || state.depthWrite != m_state.depthWrite) {
        gl->glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
    }
    if (force || state.blend != m_state.blend) {
        enable(GL_BLEND, state.blend == BlendMode::kAlpha);
    }
    if (force || state.stencil != m_state.stencil) {
        enable(GL_STENCIL_TEST, state.stencil == StencilMode::kOnce);
        if (state.stencil == StencilMode::kOnce) {
            // Draw only where nothing of this kind has been drawn since the clear, then mark.
            gl->glStencilMask(0xFF);
            gl->glStencilFunc(GL_EQUAL, 0, 0xFF);
            gl->glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        }
    }
    if (force || state.cull != m_state.cull) {
        enable(GL_CULL_FACE, state.cull != CullMode::kNone);
        if (state.cull != CullMode::kNone) {
            gl->glCullFace(state.cull == CullMode::kBack ? GL_BACK : GL_FRONT);
        }
    }
    m_state = state;
}

}  // namespace kinovo

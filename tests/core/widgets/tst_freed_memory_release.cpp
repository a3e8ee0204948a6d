// The pictures a closed page showed stay with the toolkit for a while after the last item showing
// them went; the release that follows a closed page lets them go.
#include "core/widgets/app_navigator.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickTextureFactory>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace
{

int g_made = 0;
int g_freed = 0;

// A picture drawn as it is (no copy on its way to the texture), whose pixels tell when the last
// copy of them goes.
class ProbeTexture : public QQuickTextureFactory
{
public:
    ProbeTexture()
    {
        // Uploaded without conversion, and small enough for the toolkit to keep.
        constexpr int width = 200, height = 150;
        auto *pixels = new uchar[width * height * 4];
        m_image = QImage(
            pixels, width, height, width * 4, QImage::Format_RGBA8888_Premultiplied,
            [](void *data) {
                delete[] static_cast<uchar *>(data);
                ++g_freed;
            },
            pixels);
        m_image.fill(Qt::darkCyan);
        ++g_made;
    }

    QSGTexture *createTexture(QQuickWindow *window) const override
    {
        return window->createTextureFromImage(m_image);
    }
    QSize textureSize() const override { return m_image.size(); }
    int textureByteCount() const override { return int(m_image.sizeInBytes()); }
    QImage image() const override { return m_image; }

private:
    QImage m_image;
};

class ProbeImages : public QQuickImageProvider
{
public:
    ProbeImages()
        : QQuickImageProvider(QQuickImageProvider::Texture)
    {
    }

    QQuickTextureFactory *requestTexture(const QString &, QSize *size, const QSize &) override
    {
        auto *texture = new ProbeTexture;
        *size = texture->textureSize();
        return texture;
    }
};

} // namespace

class TestFreedMemoryRelease : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void closedPagesPicturesGo()
    {
        QQmlEngine engine;
        engine.addImageProvider(QStringLiteral("probe"), new ProbeImages);
        QQuickWindow window;
        window.resize(400, 400);
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\n"
            "Item { anchors.fill: parent\n"
            "  Repeater { model: 4\n"
            "    Image { x: index * 60; width: 200; height: 120; source: 'image://probe/' + index } } }",
            QUrl());
        std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(page, qPrintable(component.errorString()));
        page->setParentItem(window.contentItem());
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(g_made, 4);
        QTRY_VERIFY(swapped.size() >= 1);
        window.update();
        QTRY_VERIFY(swapped.size() >= 2);

        page.reset();
        swapped.clear();
        window.update();
        QTRY_VERIFY(swapped.size() >= 1);

        AppNavigator::releaseFreedMemory();
        QTRY_COMPARE(g_freed, g_made);
    }
};

QTEST_MAIN(TestFreedMemoryRelease)
#include "tst_freed_memory_release.moc"

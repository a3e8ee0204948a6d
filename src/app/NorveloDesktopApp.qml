import QtQuick
import QtQuick.Controls
import QuorVanta.Core
import QuorVanta

// The root view: theme, locale, right-to-left layout (popups included, through the window's
// mirroring), the root navigation stack and the notice line.
ApplicationWindow {
    id: app

    width: 1280
    height: 720
    minimumWidth: 640
    minimumHeight: 480
    visible: true
    title: AppTheme.appTitle
    color: AppTheme.background
    locale: Qt.locale(AppTheme.localeName)
    font.family: AppTheme.fontFamily

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    palette {
        window: AppTheme.background
        windowText: AppTheme.onBackground
        base: AppTheme.surface
        alternateBase: AppTheme.surface
        text: AppTheme.onSurface
        button: AppTheme.surface
        buttonText: AppTheme.onSurface
        highlight: AppTheme.accent
        highlightedText: AppTheme.onAccent
        placeholderText: Qt.rgba(1, 1, 1, 0.5)
        toolTipBase: AppTheme.surface
        toolTipText: AppTheme.onSurface
        brightText: AppTheme.onSurface
    }

    StackView {
        id: rootStack
        objectName: "rootStack"
        anchors.fill: parent
        focus: true
        initialItem: RootPlaceholderPage {}
        Component.onCompleted: NavigationHelper.rootStack = rootStack

        // Arrow keys nobody used move the focus by place on screen.
        Keys.onPressed: (event) => {
            if (TvFocus.arrowDirection(event.key) >= 0 && app.activeFocusItem)
                event.accepted = TvFocus.moveFocus(app.activeFocusItem, event.key)
        }
    }

    NoticeBar {}
}

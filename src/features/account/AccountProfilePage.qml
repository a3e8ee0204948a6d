import QtQuick
import QuorVanta.Core
import QuorVanta

// The account's profile: the form of name, email and mobile, and the password change.
AccountDataColumn {
    id: profile
    readonly property alias pageState: pageState

    loading: pageState.loading
    error: pageState.error
    onRetryRequested: pageState.load()

    AccountProfilePageState { id: pageState }

    Loader {
        width: parent.width
        active: profile.ready
        visible: active
        sourceComponent: AccountProfileForm { pageState: profile.pageState }
    }
}

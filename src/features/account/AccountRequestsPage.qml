import QtQuick
import QuorVanta.Core
import QuorVanta

// The account's content requests: a row a request, and the add button's new-request dialog.
AccountDataColumn {
    id: requests
    readonly property alias pageState: pageState

    loading: pageState.loading
    error: pageState.error
    canAdd: true
    onRetryRequested: pageState.load()
    onAddRequested: requestDialog.openFresh()

    AccountRequestsPageState { id: pageState }

    AccountRowList {
        width: parent.width
        visible: requests.ready
        rows: pageState.rows
    }

    AccountRequestDialog {
        id: requestDialog
        pageState: requests.pageState
    }
}

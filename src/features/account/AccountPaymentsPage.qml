import QtQuick
import QuorVanta.Core
import QuorVanta

// The account's payments: a row a payment.
AccountDataColumn {
    id: payments
    readonly property alias pageState: pageState

    loading: pageState.loading
    error: pageState.error
    onRetryRequested: pageState.load()

    AccountPaymentsPageState { id: pageState }

    AccountRowList {
        width: parent.width
        visible: payments.ready
        rows: pageState.rows
    }
}

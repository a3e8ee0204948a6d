import QtQml

// One line of the page table: a key and the view that shows it (written inline, as a delegate is).
QtObject {
    required property string key
    property Component view
}

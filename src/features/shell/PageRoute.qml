import QtQml

// One line of the page table: a key and the view that shows it, either written inline (as a
// delegate is) or named by its file relative to the table, which the table then compiles the
// first time the page is shown rather than with itself at start-up.
QtObject {
    required property string key
    property Component view
    property url source
    // Given to every page of this line, beneath the arguments of each opening.
    property var properties: ({})
}

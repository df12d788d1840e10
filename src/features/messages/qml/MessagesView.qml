pragma ComponentBehavior: Bound

import QtQuick
import Vanto.Shared
import Vanto.Features.Messages

// The Messages tab: one conversation of the newest, or the state that says
// why there is none.
Item {
    id: view

    property ThemePalette notchTheme: ThemePalette {}
    property QtObject islandContext
    readonly property MessagesViewModel viewModel: MessagesFeature.makeViewModel(view)
    readonly property int shown: viewModel.state

    onVisibleChanged: if (visible) viewModel.onAppear()
    Binding { target: view.viewModel; property: "onScreen"; value: view.visible }
    Component.onCompleted: if (visible) viewModel.onAppear()

    MessagesStatePanel {
        objectName: "offState"
        anchors.fill: parent
        visible: view.shown === MessagesViewModel.Off
        notchTheme: view.notchTheme
        title: qsTr("Messages is off")
        subtitle: qsTr("Turn it on to see new iMessages and texts here")
        buttonTitle: qsTr("Turn On")
        onButtonClicked: view.viewModel.turnOn()
    }

    MessagesStatePanel {
        objectName: "noAccessState"
        anchors.fill: parent
        visible: view.shown === MessagesViewModel.NoAccess
        notchTheme: view.notchTheme
        title: qsTr("Messages cannot be read")
        subtitle: qsTr("Let your user read Library/Messages/chat.db in your home folder, then check again.")
        linkTitle: qsTr("Check Again")
        onLinkClicked: view.viewModel.checkAgain()
    }

    MessagesStatePanel {
        objectName: "unavailableState"
        anchors.fill: parent
        visible: view.shown === MessagesViewModel.Unavailable
        notchTheme: view.notchTheme
        title: qsTr("Messages not available")
        subtitle: qsTr("Messages are not available on this computer")
    }

    MessagesStatePanel {
        objectName: "emptyState"
        anchors.fill: parent
        visible: view.shown === MessagesViewModel.Empty
        notchTheme: view.notchTheme
        title: qsTr("No new messages")
        subtitle: qsTr("New iMessages and texts show up here")
    }

    Column {
        objectName: "conversation"
        anchors.fill: parent
        spacing: 6
        visible: view.shown === MessagesViewModel.Conversation

        MessagesHeader {
            id: header

            width: parent.width
            notchTheme: view.notchTheme
            viewModel: view.viewModel
        }

        ListView {
            id: thread

            objectName: "thread"
            width: parent.width
            height: parent.height - header.height - parent.spacing
                    - (view.viewModel.showsReplyRow ? replyRow.height + parent.spacing : 0)
            clip: true
            spacing: 4
            topMargin: 2
            bottomMargin: 2
            boundsBehavior: Flickable.StopAtBounds
            // Stacked from the bottom up, newest first: the thread stays where
            // it is as bubbles come and go, at the newest while it is there.
            verticalLayoutDirection: ListView.BottomToTop
            model: view.viewModel.thread

            // Scrolled up, the thread goes back down to a message that became newest.
            function scrollToNewest() {
                forceLayout()
                toNewest.to = originY + contentHeight + bottomMargin - height
                toNewest.restart()
            }

            Connections {
                target: view.viewModel
                function onNewestMessageIdChanged() {
                    if (!thread.atYEnd)
                        thread.scrollToNewest()
                }
            }

            NumberAnimation {
                id: toNewest

                target: thread
                property: "contentY"
                duration: 200
                easing.type: Easing.OutQuad
            }

            delegate: MessageBubble {
                required property var model

                width: thread.width
                notchTheme: view.notchTheme
                text: model.text
                senderName: model.senderName
                isFromMe: model.isFromMe
                accessibleText: model.accessibleText
            }
        }

        MessagesReplyRow {
            id: replyRow

            width: parent.width
            visible: view.viewModel.showsReplyRow
            notchTheme: view.notchTheme
            viewModel: view.viewModel
        }
    }
}

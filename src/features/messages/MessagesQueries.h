#pragma once

// The statements MessagesDatabase reads with; values are always bound.
namespace MessagesQueries {

// Received, ordinary, not a reaction; a message in several chats is read once,
// with the first of its chats, so a row limit never splits one message.
inline constexpr char incoming[]
    = "SELECT m.ROWID, m.text, m.attributedBody, m.date, h.id, c.guid, c.display_name, "
      "m.service\n"
      "FROM message m\n"
      "LEFT JOIN handle h ON h.ROWID = m.handle_id\n"
      "LEFT JOIN chat_message_join cmj ON cmj.message_id = m.ROWID AND cmj.chat_id = "
      "(SELECT MIN(j.chat_id) FROM chat_message_join j WHERE j.message_id = m.ROWID)\n"
      "LEFT JOIN chat c ON c.ROWID = cmj.chat_id\n"
      "WHERE m.ROWID > ? AND m.is_from_me = 0 AND m.item_type = 0 AND "
      "m.associated_message_type = 0\n"
      "ORDER BY m.ROWID ASC\n"
      "LIMIT ?";

// Driven from the chat through its (chat_id, message_id) key in reverse, so a
// chat that went quiet long ago costs no scan of the newer messages.
inline constexpr char threadByChat[]
    = "SELECT m.ROWID, m.text, m.attributedBody, m.date, m.is_from_me, h.id\n"
      "FROM chat c\n"
      "JOIN chat_message_join cmj ON cmj.chat_id = c.ROWID\n"
      "JOIN message m ON m.ROWID = cmj.message_id\n"
      "LEFT JOIN handle h ON h.ROWID = m.handle_id\n"
      "WHERE c.guid = ? AND m.item_type = 0 AND m.associated_message_type = 0\n"
      "ORDER BY cmj.message_id DESC\n"
      "LIMIT ?";

// The handle's messages are picked from the (handle_id, ...) index alone, then
// read newest first by ROWID until enough qualify: no sort of every message
// the handle ever sent, and no scan of the message table.
inline constexpr char threadByHandle[]
    = "SELECT m.ROWID, m.text, m.attributedBody, m.date, m.is_from_me, h.id\n"
      "FROM message m\n"
      "LEFT JOIN handle h ON h.ROWID = m.handle_id\n"
      "WHERE m.ROWID IN (SELECT hm.ROWID FROM handle hh JOIN message hm ON hm.handle_id = hh.ROWID "
      "WHERE hh.id = ?)\n"
      "AND m.item_type = 0 AND m.associated_message_type = 0\n"
      "ORDER BY m.ROWID DESC\n"
      "LIMIT ?";

}

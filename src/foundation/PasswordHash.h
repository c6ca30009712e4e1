#pragma once

#include <QString>

// Passwords are kept as Argon2id hashes (libsodium's crypto_pwhash_str). A row of a migrated database
// may still hold the password as plain text: it is accepted once, and the caller then stores a hash.
namespace PasswordHash {

QString hash(const QString &password);
bool isHash(const QString &stored);
// True when `typed` is the password of `stored` (a hash, or plain text compared exactly).
// `needsRehash` tells the caller to replace a plain-text or outdated value by hash(typed).
bool verify(const QString &stored, const QString &typed, bool *needsRehash = nullptr);

} // namespace PasswordHash

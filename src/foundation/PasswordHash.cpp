/*
 * Hashes passwords with libsodium's Argon2id string format, and checks typed passwords against
 * stored values that are either such hashes or plain text. Both hash() and the hash branch of
 * verify() run ensureSodium() before they call libsodium.
 */
#include "foundation/PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

namespace {

void ensureSodium()
{
    // The static local runs sodium_init() once per process and keeps its result, so a failed start
    // throws again on every later call.
    static const int ready = sodium_init();
    if (ready < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

// Interactive limits: a log-on takes a fraction of a second, a guessing attack a great deal longer.
constexpr unsigned long long OpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t MemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

} // namespace

namespace PasswordHash {

QString hash(const QString &password)
{
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    // The buffer is sized to crypto_pwhash_STRBYTES, the longest encoded string including its
    // terminator. The encoded text is ASCII, so Latin-1 reads it exactly.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, utf8.constData(), utf8.size(), OpsLimit, MemLimit, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool isHash(const QString &stored)
{
    // This is only a prefix test: verify() treats any other stored text as a plain-text password.
    return stored.startsWith(QLatin1String("$argon2id$"));
}

bool verify(const QString &stored, const QString &typed, bool *needsRehash)
{
    if (needsRehash)
        *needsRehash = false;
    if (!isHash(stored)) {
        // A plain-text match asks for a rehash, so the caller replaces the plain text with
        // hash(typed).
        const bool match = stored == typed;
        if (needsRehash)
            *needsRehash = match;
        return match;
    }
    ensureSodium();
    const QByteArray hashText = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    // A nonzero result means a wrong password or an unreadable hash; needsRehash stays false in
    // both cases.
    if (crypto_pwhash_str_verify(hashText.constData(), utf8.constData(), utf8.size()) != 0)
        return false;
    if (needsRehash)
        *needsRehash = crypto_pwhash_str_needs_rehash(hashText.constData(), OpsLimit, MemLimit) != 0;
    return true;
}

} // namespace PasswordHash

#pragma once
// The spelling engine as the spell-check dialog calls it: 8-bit
// (Windows-1252) texts, offsets counted in those characters, and the result
// codes the dialog acts on. Tests script it; the program uses Hunspell.
#include <QByteArray>
#include <QList>

// Results of `SSCE_CheckString`; odd values are words the lexicons lack.
constexpr qint16 SSCE_MISSPELLED_WORD_RSLT = 1;
constexpr qint16 SSCE_AUTO_CHANGE_WORD_RSLT = 2;
constexpr qint16 SSCE_CONDITIONALLY_CHANGE_WORD_RSLT = 4;
constexpr qint16 SSCE_END_OF_BLOCK_RSLT = 64;
constexpr qint16 SSCE_DOUBLED_WORD_RSLT = 128;

constexpr quint32 SSCE_OPTION_A = 0x800;
constexpr quint32 SSCE_OPTION_B = 0x80000;

class TMoteurOrthographe
{
public:
    virtual ~TMoteurOrthographe() = default;

    virtual qint32 SSCE_GetSid() = 0;
    virtual void SSCE_SetMainLexPath(const QByteArray& path) = 0;
    virtual void SSCE_SetUserLexPath(const QByteArray& path) = 0;
    // Full names joined by ",".
    virtual void SSCE_SetMainLexFiles(const QByteArray& files) = 0;
    virtual void SSCE_SetSelUserLexFile(const QByteArray& file) = 0;
    virtual void SSCE_SetOption(qint32 sid, quint32 option, quint32 value) = 0;
    // Checks `str` from `cursor`, leaving the cursor on the questioned word,
    // the word in `word` and, for a change, the replacement in `other`.
    virtual qint16 SSCE_CheckString(qint32 sid, const QByteArray& str, qint32& cursor, QByteArray& word,
                                    QByteArray& other) = 0;
    // Replaces the word at `cursor` so long as the text stays within
    // `capacity` characters; negative on failure.
    virtual qint32 SSCE_ReplaceStringWord(qint32 sid, QByteArray& str, qint32 capacity, qint32 cursor,
                                          const QByteArray& word) = 0;
    // Deletes the word at `cursor`; the offset of the deletion (negative on
    // failure) and the deleted text.
    virtual qint32 SSCE_DelStringWord(qint32 sid, QByteArray& str, qint32 cursor, QByteArray& deleted) = 0;
    // At most 16 suggestions.
    virtual qint16 SSCE_Suggest(qint32 sid, const QByteArray& word, qint16 depth,
                                QList<QByteArray>& suggestions) = 0;
    virtual qint16 SSCE_GetMinSuggestDepth() = 0;
    // The lexicon that takes "ignore" and "change" entries; negative when none.
    virtual qint32 SSCE_GetLexId(const QByteArray* fileName) = 0;
    virtual qint16 SSCE_AddToLex(qint32 sid, qint32 lexId, const QByteArray& word, char action,
                                 const QByteArray& other) = 0;
    virtual QByteArray SSCE_GetSelUserLexFile() = 0;
};

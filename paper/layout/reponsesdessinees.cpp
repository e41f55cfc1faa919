/*
 * Carries the description of a drawn table to and from two stored forms, a binary block led by its
 * length and a flat list of strings. Each writer and its reader go through the fields in the same
 * order, so a change to one must be made in the other. Both writers add nothing for an incomplete
 * description, and both readers raise Complet only after the last field. Damage makes the binary
 * reader throw EReadError, while the string reader returns a default description.
 */
#include "paper/layout/reponsesdessinees.h"

#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "platform/tstream.h"

// Only the ends are trimmed: " Oui" and "OUI" match, while a doubled blank inside a label still
// sets it apart.
bool MemeLibelleOMR(const QString& A, const QString& B)
{
    return A.trimmed().compare(B.trimmed(), Qt::CaseInsensitive) == 0;
}

namespace {

void EcritTextes(TStream& S, const QStringList& Textes)
{
    StreamWriteInt32(S, qint32(Textes.size()));
    for (const QString& t : Textes)
        StreamWriteUnicodeStr(S, t);
}

// A count of items of at least four bytes each: more than the bytes left
// can hold is a damaged block.
qint32 LitCompte(TStream& S, bool AccepteMoinsUn = false)
{
    if (S.Remaining() < 4)
        throw EReadError(SReadError);
    const qint32 n = StreamReadInt32(S);
    // The bytes left are taken after the count itself: with 12 left, 3 passes and 4 is refused
    // before a loop runs on it.
    if ((n < 0 && !(AccepteMoinsUn && n == -1)) || n > S.Remaining() / 4)
        throw EReadError(SReadError);
    return n;
}

// A label whose bytes run past the block is a damaged block, not a
// shorter label.
QString LitTexte(TStream& S)
{
    if (S.Remaining() < 4)
        throw EReadError(SReadError);
    const qint32 n = StreamReadInt32(S);
    if (n < 0 || n > S.Remaining())
        throw EReadError(SReadError);
    // The length was only peeked at; StreamReadUnicodeStr has to find it again in front of the
    // text.
    S.Seek(-4, TSeekOrigin::soCurrent);
    QString t;
    StreamReadUnicodeStr(S, t);
    return t;
}

QStringList LitTextes(TStream& S)
{
    const qint32 n = LitCompte(S);
    QStringList textes;
    for (qint32 i = 0; i < n; ++i)
        textes << LitTexte(S);
    return textes;
}

} // namespace

void EcritReponsesDessinees(TStream& S, const TReponsesDessinees& R)
{
    if (!R.Complet)
        return;
    TMemoryStream bloc;
    StreamWriteBool(bloc, R.QuestionsEnColonnes);
    EcritTextes(bloc, R.EntetesQuestions);
    EcritTextes(bloc, R.EntetesReponses);
    StreamWriteInt32(bloc, qint32(R.Questions.size()));
    for (const TReponsesDessinees::Question& q : R.Questions) {
        // A closed question without labels is written as 0, which keeps it apart from the -1 of
        // the other rows.
        if (!q.Fermee) {
            StreamWriteInt32(bloc, -1);
            continue;
        }
        EcritTextes(bloc, q.Libelles);
    }
    StreamWriteInt32(S, qint32(bloc.Size()));
    S.WriteBuffer(bloc.Memory(), bloc.Size());
}

TReponsesDessinees LitReponsesDessinees(TStream& S)
{
    TReponsesDessinees r;
    // An older record ends before the block; one to three bytes there are
    // a block cut short, not an older record.
    if (S.Remaining() == 0)
        return r;
    if (S.Remaining() < 4)
        throw EReadError(SReadError);
    const qint32 taille = StreamReadInt32(S);
    // A length of 0 passes here and is refused below, because even the shortest block holds the
    // flag byte.
    if (taille < 0 || taille > S.Remaining())
        throw EReadError(SReadError);
    QByteArray octets(taille, '\0');
    if (taille > 0)
        S.ReadBuffer(octets.data(), taille);
    // Reading from a copy keeps a bad count inside the block and leaves S just after it, even when
    // a tail stays unread.
    TMemoryStream bloc(octets);
    if (bloc.Remaining() < 1)
        throw EReadError(SReadError);
    r.QuestionsEnColonnes = StreamReadBool(bloc);
    r.EntetesQuestions = LitTextes(bloc);
    r.EntetesReponses = LitTextes(bloc);
    const qint32 n = LitCompte(bloc);
    for (qint32 i = 0; i < n; ++i) {
        TReponsesDessinees::Question q;
        const qint32 m = LitCompte(bloc, true);
        q.Fermee = m >= 0;
        for (qint32 k = 0; k < m; ++k)
            q.Libelles << LitTexte(bloc);
        r.Questions << q;
    }
    r.Complet = true;
    return r;
}

// One closed question with answers Oui and Non, shown as a row and without header texts, gives 0,
// 0, 0, 1, 2, Oui, Non.
void AjouteChainesReponsesDessinees(QStringList& Chaines, const TReponsesDessinees& R)
{
    if (!R.Complet)
        return;
    Chaines << (R.QuestionsEnColonnes ? QStringLiteral("1") : QStringLiteral("0"));
    Chaines << QString::number(R.EntetesQuestions.size()) << R.EntetesQuestions;
    Chaines << QString::number(R.EntetesReponses.size()) << R.EntetesReponses;
    Chaines << QString::number(R.Questions.size());
    for (const TReponsesDessinees::Question& q : R.Questions) {
        Chaines << QString::number(q.Fermee ? q.Libelles.size() : -1);
        if (q.Fermee)
            Chaines << q.Libelles;
    }
}

TReponsesDessinees LitChainesReponsesDessinees(const QStringList& Chaines, qsizetype Debut)
{
    qsizetype i = Debut;
    bool complet = true;
    const auto compte = [&](bool AccepteMoinsUn) {
        bool ok = false;
        const qint32 n = i < Chaines.size() ? Chaines.at(i).toInt(&ok) : 0;
        ++i;
        // The index is already past the count: with 10 strings and the count at index 6, at most 3
        // items can follow. A failed count gives 0 and clears complet, so what was gathered is
        // dropped at the end.
        if (!ok || (n < 0 && !(AccepteMoinsUn && n == -1)) || n > Chaines.size() - i) {
            complet = false;
            return 0;
        }
        return n;
    };
    const auto textes = [&] {
        const qint32 n = compte(false);
        const QStringList l = complet ? Chaines.mid(i, n) : QStringList();
        i += l.size();
        return l;
    };
    TReponsesDessinees r;
    if (i >= Chaines.size())
        return r;
    r.QuestionsEnColonnes = Chaines.at(i++) == QLatin1String("1");
    r.EntetesQuestions = textes();
    r.EntetesReponses = textes();
    const qint32 n = compte(false);
    for (qint32 q = 0; complet && q < n; ++q) {
        TReponsesDessinees::Question question;
        const qint32 m = compte(true);
        question.Fermee = m >= 0;
        if (complet && m > 0) {
            question.Libelles = Chaines.mid(i, m);
            i += m;
        }
        r.Questions << question;
    }
    if (!complet)
        return TReponsesDessinees{};
    r.Complet = true;
    return r;
}

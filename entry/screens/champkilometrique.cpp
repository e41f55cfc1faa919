/*
 * Describes the masked entry field of a question, and turns what was typed there back into its
 * answer. The question's dynamic class decides the kind, mask, width and starting text; validation
 * asks for that same description to learn the kind, then reads codes itself for closed questions
 * and hands other typed values to MetReponseSaisie. Results leave by two ways: the question is
 * modified directly, while the field receives a new text or tooltip flagged by Reecrit and
 * BulleModifiee.
 */
#include "entry/screens/champkilometrique.h"

#include "entry/options/reglesreponse.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"

#include <cmath>
#include <QRegularExpression>

namespace {

// Empty when the question holds nothing worth showing.
bool kiloSansValeur(TVultarQuestion* q)
{
    return q->GetNSP() || q->Nc();
}

qint32 kiloChiffresEntiers(double v)
{
    // Decimals are dropped towards zero, and the minus sign counts as a place: -12.5 gives "-12",
    // so 3.
    return qint32(QString::number(qint64(std::trunc(v))).size());
}

QString kiloTexteQuanti(TvultarQuanti* q, qint32 longueur)
{
    QString t = q->GetAsString();
    if (t.isEmpty() || kiloSansValeur(q))
        return QString();
    // The decimals are filled up so that the comma falls where the mask has it: with Decimal 2 and
    // a width of 6, "3,5" becomes "3,50" then "003,50", and "7" becomes "7," then "7,00" then
    // "007,00".
    if (q->Decimal > 0) {
        qint32 virgule = qint32(t.indexOf(u','));
        if (virgule < 0) {
            t += u',';
            virgule = qint32(t.size()) - 1;
        }
        while (t.size() - virgule - 1 < q->Decimal)
            t += u'0';
    }
    return CompleteZerosKilo(t, longueur);
}

} // namespace

QString CompleteZerosKilo(const QString& Texte, qint32 Longueur)
{
    // A text already long enough comes back whole, never cut: "7" on 3 places gives "007", "1234"
    // stays.
    return Texte.size() >= Longueur ? Texte : QString(Longueur - Texte.size(), u'0') + Texte;
}

TChampKilo DescriptionChampKilo(TVultarQuestion* Q, qint32 Reponse)
{
    TChampKilo c;
    if (auto* ql = dynamic_cast<TvultarQuali*>(Q)) {
        c.Genre = TGenreChampKilo::Quali;
        // Wide enough for the highest code: 12 answers give 2 places and the mask "99;1;_".
        c.Longueur = qint32(QString::number(ql->NbReponses()).size());
        c.Masque = QString(c.Longueur, u'9') + QStringLiteral(";1;_");
        const TRepQuali r = ql->GetAsQuali();
        // The slot is checked against r.nb before Rep is read at that index; a slot out of range,
        // or holding 0, leaves the field empty.
        if (!kiloSansValeur(ql) && ql->Repondu && Reponse >= 1 && Reponse <= r.nb && r.Rep[Reponse] > 0)
            c.Texte = CompleteZerosKilo(QString::number(r.Rep[Reponse]), c.Longueur);
        return c;
    }
    if (auto* qn = dynamic_cast<TvultarQuanti*>(Q)) {
        c.Genre = TGenreChampKilo::Quanti;
        // Both bounds are measured because the lower one can be the wider: from -100 to 50 the
        // field needs 4 places, not 2. With bounds 0 and 150 and two decimals the mask starts
        // "999,99", and Longueur is 6, comma included.
        const qint32 n = qMax(kiloChiffresEntiers(qn->Min), kiloChiffresEntiers(qn->max));
        QString m(n, u'9');
        if (qn->Decimal > 0)
            m += u',' + QString(qn->Decimal, u'9');
        c.Masque = m + QStringLiteral(";1;_");
        c.Longueur = qint32(m.size());
        c.Texte = kiloTexteQuanti(qn, c.Longueur);
        return c;
    }
    if (auto* qt = dynamic_cast<TvultarTexte*>(Q)) {
        c.Genre = TGenreChampKilo::Texte;
        c.Longueur = qt->Champ;
        c.Masque = QString(qt->Champ, u'c') + QStringLiteral(";1;_");
        if (!kiloSansValeur(qt))
            c.Texte = qt->GetAsString().leftJustified(qt->Champ, u' ');
        return c;
    }
    if (dynamic_cast<TvultarDate*>(Q)) {
        c.Genre = TGenreChampKilo::Date;
        c.Masque = QStringLiteral("99/99/9999;1;_");
        c.Longueur = 10;
        // A description changes the question here, as it does for a time below. ValideChampKilo
        // also passes through this function, so regroupe is set before it hands over the typed
        // text.
        Q->regroupe = 5;
        if (!kiloSansValeur(Q))
            c.Texte = Q->GetAsString();
        return c;
    }
    if (dynamic_cast<TvultarHeure*>(Q)) {
        c.Genre = TGenreChampKilo::Heure;
        c.Masque = QStringLiteral("99:99:99;1;_");
        c.Longueur = 8;
        Q->regroupe = 9;
        if (!kiloSansValeur(Q))
            c.Texte = Q->GetAsString();
        return c;
    }
    c.Masque = QString(10, u' ');
    // Shown, never typed: as wide as its format's numbers (a computed
    // question's "%8.2f"), and never narrower than the ten places of old.
    c.Longueur = 10;
    if (dynamic_cast<TvultarCalcul*>(Q) != nullptr) {
        // The width is the first number after "%", plus 3: "%8.2f" gives 11, while "%5.1f" gives 8
        // and stays at 10.
        static const QRegularExpression motif(QStringLiteral("%-?(\\d+)"));
        const QRegularExpressionMatch m = motif.match(Q->Leformat);
        if (m.hasMatch())
            c.Longueur = qMax(c.Longueur, m.captured(1).toInt() + 3);
    }
    c.Texte = Q->GetAsString();
    return c;
}

QString SKiloHorsBornesCodes(TvultarQuali& Question)
{
    // The status line's margin, then the question's own text.
    return QString(3, u' ') + Question.TexteBorneCodes();
}

namespace {

TResultatKilo kiloVide(TVultarQuestion* q, const TCaseKilo& courante)
{
    // Giving up the answer is valid only in an optional field. The message is filled in either
    // way, but counts only when Valide is false.
    q->SetNSP(true);
    return {!courante.Obligatoire, SKiloRepondre};
}

TResultatKilo kiloQualiUnique(TvultarQuali* q, TCaseKilo& c)
{
    QString t = c.Texte;
    t.remove(u' ');
    if (t.isEmpty()) {
        // As an empty date: a code typed before and rubbed out is given up.
        q->SetNSP(true);
        return {!c.Obligatoire, SKiloRepondre};
    }
    bool ok = false;
    const qint64 code = t.toLongLong(&ok);
    const qint32 nb = q->NbReponses();
    // Refused before the question is touched, so its earlier answer stays.
    if (!ok || code > nb)
        return {false, SKiloHorsBornesCodes(*q)};
    // Typing "0" or "00" is a way to give no answer: it is recorded as such, and the tooltip says
    // so.
    if (code <= 0) {
        q->Repondu = false;
        q->SetNSP(true);
        c.Bulle = QStringLiteral("NSP");
        c.BulleModifiee = true;
        return {!c.Obligatoire, SKiloRepondre};
    }
    // Codes start at 1, the list of answers at 0. The answer is then set by its label, not by its
    // code.
    const QString libelle = q->Getreponses()[qint32(code) - 1];
    c.NouveauTexte = CompleteZerosKilo(QString::number(code), c.Longueur);
    c.Reecrit = true;
    q->SetString(libelle);
    c.Bulle = libelle;
    c.BulleModifiee = true;
    return {true, QString()};
}

TResultatKilo kiloQualiMultiple(TvultarQuali* q, std::vector<TCaseKilo>& cases, qint32 courante)
{
    // Every field is read again whichever one is being validated, and the codes are gathered
    // apart: a refusal inside the loop leaves the stored answers as they were.
    const qint32 nb = q->NbReponses();
    QList<qint32> codes;
    for (TCaseKilo& c : cases) {
        c.Bulle.clear();
        c.BulleModifiee = true;
        QString t = c.Texte;
        t.remove(u' ');
        // Blank fields are skipped, so the stored codes close up: 3, blank, 7 is kept as 3, 7.
        if (t.isEmpty())
            continue;
        bool ok = false;
        const qint64 code = t.toLongLong(&ok);
        if (ok && codes.contains(qint32(code)))
            return {false, SKiloDejaDonnee};
        if (!ok || code > nb)
            return {false, SKiloHorsBornesCodes(*q)};
        if (code <= 0)
            return {false, QString()};
        codes.append(qint32(code));
        c.NouveauTexte = CompleteZerosKilo(QString::number(code), c.Longueur);
        c.Reecrit = true;
        c.Bulle = q->Getreponses()[qint32(code) - 1];
    }
    // Cleared first, or a shorter set of answers would leave old codes behind the new ones.
    q->rep.fill(0);
    for (qint32 i = 0; i < codes.size() && i < qint32(q->rep.size()); ++i)
        q->rep[size_t(i)] = quint8(codes[i]);
    q->LeNbRep = quint8(codes.size());
    q->SetTypeRep(quint8(codes.size()));
    q->Repondu = !codes.isEmpty();
    // A mandatory field needs as many codes as its rank: the third field (index 2) is refused
    // while only two codes are given. The answers are already stored by then.
    if (cases[size_t(courante)].Obligatoire && codes.size() < courante + 1)
        return {false, SKiloRepondre};
    return {true, QString()};
}

} // namespace

TResultatKilo ValideChampKilo(TVultarQuestion* Q, std::vector<TCaseKilo>& Cases, qint32 Courante)
{
    TCaseKilo& c = Cases[size_t(Courante)];
    // Only the kind is used below, so any slot would do.
    const TChampKilo champ = DescriptionChampKilo(Q, 1);
    switch (champ.Genre) {
    case TGenreChampKilo::Date:
    case TGenreChampKilo::Heure: {
        const bool date = champ.Genre == TGenreChampKilo::Date;
        QString t = c.Texte.trimmed();
        // An untouched mask still holds its separators: trimmed, "  /  /    " leaves 4 characters
        // and "  :  :  " leaves 4 too, both under the limit. A date with one digit typed, "1 /  /
        // ", leaves 6 and is read as an attempt.
        if (t.size() < (date ? 6 : 5)) {
            c.NouveauTexte.clear();
            c.Reecrit = true;
            return kiloVide(Q, c);
        }
        // A time keeps its outer blanks, so each digit stays at its place in the mask.
        if (!date)
            t = c.Texte;
        QString refus;
        if (MetReponseSaisie(*Q, t, refus) != TVerdictSaisie::Accepte) {
            // The value refused stays in its field, to be corrected there
            // as in the window and quick entry. A value read but out of
            // bounds names the bound passed, a day its month does not have
            // is named; the form the field shows needs no telling.
            const bool jourNomme =
                refus.startsWith(SDateIncorrecte) && refus.endsWith(QStringLiteral(" n'existe pas."));
            // The choice rests on the wording of the refusals: rewording them where they are made
            // changes which ones are shown as they are and which are replaced by the general
            // message.
            const bool illisible = (refus.startsWith(SDateIncorrecte) && !jourNomme) ||
                                   refus == QStringLiteral("Valeur incorrecte") || refus.isEmpty();
            return {false, illisible ? (date ? SKiloDate : SKiloHeure) : QStringLiteral("   ") + refus};
        }
        return {true, QString()};
    }
    case TGenreChampKilo::Quali: {
        auto* q = static_cast<TvultarQuali*>(Q);
        if (q->NbrRep > 1)
            return kiloQualiMultiple(q, Cases, Courante);
        return kiloQualiUnique(q, c);
    }
    case TGenreChampKilo::Quanti:
        // With decimals, an empty number field still holds the mask's comma. One without decimals
        // is simply blank and goes on below.
        if (c.Texte.trimmed() == QStringLiteral(","))
            return kiloVide(Q, c);
        [[fallthrough]];
    default: {
        QString t = c.Texte;
        // Only the blanks at the end go, such as those that pad a text to its width; leading ones
        // are part of the answer.
        while (!t.isEmpty() && t.back().isSpace())
            t.chop(1);
        QString refus;
        if (MetReponseSaisie(*Q, t, refus) != TVerdictSaisie::Accepte)
            return {false, refus.isEmpty() ? QString() : QStringLiteral("   ") + refus};
        if (champ.Genre == TGenreChampKilo::Quanti && !Q->GetNSP()) {
            c.NouveauTexte = kiloTexteQuanti(static_cast<TvultarQuanti*>(Q), c.Longueur);
            c.Reecrit = true;
        }
        // An accepted entry can still leave the question without an answer, which a mandatory
        // field refuses.
        if (Q->GetNSP())
            return {!c.Obligatoire, SKiloRepondre};
        return {true, QString()};
    }
    }
}

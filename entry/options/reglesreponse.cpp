/*
 * Checks, completes and stores typed answers, and applies the small text rules entry screens
 * share. A typed answer goes first through ControleSaisie, which may rewrite it, then through
 * MetReponseSaisie, where the question reads it and gives a verdict. ValeurTenue chains both for
 * callers with nobody to ask and adds a test for texts cut short; closed questions take their own
 * path through ValeurFermeeTenue. The remaining functions work on plain strings, lists and widths
 * and hold no state.
 */
#include "entry/options/reglesreponse.h"

#include "base/textfunctions.h"
#include "platform/regionalsettings.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tstxdate.h"
#include "questionnaire/tstxqtexte.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarmemotext.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarwidetext.h"

#include <cmath>

// A null question gives false, since each cast of a null pointer yields null.
bool PrendReponseTapee(const TVultarQuestion* Question)
{
    return dynamic_cast<const TvultarQuali*>(Question) != nullptr ||
           dynamic_cast<const TvultarQuanti*>(Question) != nullptr ||
           dynamic_cast<const TvultarDate*>(Question) != nullptr ||
           dynamic_cast<const TvultarHeure*>(Question) != nullptr ||
           dynamic_cast<const TvultarTexte*>(Question) != nullptr;
}

TOptionsChoix LitOptionsChoix(const QString& Options)
{
    TOptionsChoix o;
    // Skips the opening bracket. "(OUI;M;NON)" then reads OUI as Ajoute true, M as Unique false
    // and NON as Marque false; "(OUI)" has no semicolon, so the last two keep their defaults.
    QString t = Options.mid(1);
    const QString oui = QStringLiteral("OUI"), non = QStringLiteral("NON");
    if (!t.startsWith(oui) && !t.startsWith(non))
        return o;
    o.Ajoute = t.startsWith(oui);
    qint32 p = qint32(t.indexOf(QLatin1Char(';')));
    if (p < 0)
        return o;
    t = t.mid(p + 1);
    if (!t.startsWith(QLatin1Char('U')) && !t.startsWith(QLatin1Char('M')))
        return o;
    o.Unique = t.startsWith(QLatin1Char('U'));
    p = qint32(t.indexOf(QLatin1Char(';')));
    if (p < 0)
        return o;
    t = t.mid(p + 1);
    if (t.startsWith(oui) || t.startsWith(non))
        o.Marque = t.startsWith(oui);
    return o;
}

qint32 LongueurChampNumerique(double Min, double Max, quint8 Decimal)
{
    auto chiffres = [](double v) {
        // The sign is removed from the digits and counted from v itself, so -0.5 takes two
        // characters although its integer part is zero.
        return qint32(QString::number(std::trunc(v), 'f', 0).remove(QLatin1Char('-')).size()) + (v < 0 ? 1 : 0);
    };
    // With Min -50, Max 1000 and 2 decimals, the bounds take 3 and 4 characters; the longer, 4,
    // plus a separator and 2 decimals gives 7.
    qint32 n = qMax(chiffres(Min), chiffres(Max));
    if (Decimal > 0)
        n += Decimal + 1;
    return n;
}

QString CompleteDateSaisie(const QString& Valeur, qint32 Presentation, QChar Separateur)
{
    // An empty answer must stay empty, or the completion below would turn it into a fragment of a
    // date.
    if (Valeur.isEmpty())
        return Valeur;
    // Typed as its digits alone ("031990"), the part is read in its form
    // before the rest of the date is put around it.
    if (Presentation == 2)
        return QStringLiteral("01") + Separateur + TvultarDate::SepareChiffres(Valeur, Presentation);
    if (Presentation == 3)
        return TvultarDate::SepareChiffres(Valeur, Presentation) + Separateur + QStringLiteral("2001");
    return Valeur;
}

bool EstEntierSaisi(const QString& Valeur)
{
    bool ok = false;
    // The whole text has to convert, so "12.0" fails as "12a" does, and so does a number too large
    // for 64 bits.
    Valeur.trimmed().toLongLong(&ok);
    return ok;
}

qint32 LongueurTexteTenue(const TVultarQuestion* Question)
{
    // Memos are tested first so that they return 0 whatever other text class they may also pass
    // for.
    if (dynamic_cast<const TVultarMemoText*>(Question) != nullptr)
        return 0;
    // As each class's reading cuts it: a wide text its whole field, a text
    // its field up to the 255 characters of its record slot.
    if (const auto* large = dynamic_cast<const TVultarWideText*>(Question))
        return qMax(large->Champ, 0);
    if (const auto* texte = dynamic_cast<const TvultarTexte*>(Question))
        return qBound(0, texte->Champ, 255);
    return 0;
}

QStringList RepartitTexteLie(const QString& Valeur, const QList<qint32>& Champs)
{
    QStringList morceaux;
    QString reste = Valeur;
    for (const qint32 champ : Champs) {
        // A negative width counts as 0: it yields an empty piece and consumes nothing, so pieces
        // and questions stay aligned. "ABCDEFG" over widths 3, 2 and 5 gives "ABC", "DE" and "FG".
        const qint32 n = qMax(0, qMin(champ, 254));
        morceaux.append(reste.left(n));
        reste.remove(0, qMin(n, qint32(reste.size())));
    }
    return morceaux;
}

qint32 LibelleEnrichissement(const QString& Texte, const QStringList& Libelles)
{
    QString t = Texte;
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    t = t.toLower();
    // When two labels differ only by case, the first one wins.
    for (qint32 i = 0; i < Libelles.size(); ++i)
        if (Libelles[i].toLower() == t)
            return i;
    return -1;
}

QString EntreeMarquee(const QString& Entree)
{
    return QChar(127) + QStringLiteral(" ") + Entree;
}

bool AppliqueChoixListe(QStringList& Liste, const QString& Texte, const TOptionsChoix& Options)
{
    // With Unique, a " / " inside the text belongs to the value; otherwise "A / B" names the two
    // values A and B.
    const QStringList valeurs = Options.Unique ? QStringList{Texte} : Texte.split(QStringLiteral(" / "));
    // Checked first: a refusal leaves the list as it was.
    if (!Options.Ajoute)
        for (const QString& v : valeurs)
            if (!Liste.contains(v))
                return false;
    for (const QString& v : valeurs) {
        if (!Liste.contains(v))
            Liste.append(v);
        // The value is in the list by now, present before or just appended, so indexOf finds it.
        // The marked form replaces it in place and keeps its position.
        if (Options.Marque)
            Liste[Liste.indexOf(v)] = EntreeMarquee(v);
    }
    return true;
}

bool ControleSaisie(TVultarQuestion& Question, QString& Valeur, QString& Message)
{
    const TStxDate* date = Question.VoirDate();
    // The completed date is written back to the caller's Valeur, so the reading that follows must
    // be given that string and not the text first typed.
    if (dynamic_cast<TvultarDate*>(&Question) != nullptr && date != nullptr)
        Valeur = CompleteDateSaisie(Valeur, date->Presentation, RegionalSettings::Current().DateSeparator);
    const TStxQTexte* texte = Question.VoirQTexte();
    // Inner spaces do not count towards the minimum: "a b c" has a length of 3. An empty answer
    // passes, since the minimum applies only to an answer given.
    if (!Valeur.isEmpty() && texte != nullptr && texte->Mini >= 0 &&
        Valeur.trimmed().remove(QLatin1Char(' ')).size() < texte->Mini) {
        Message = QStringLiteral("Vous devez donnez une réponse d'au moins %1 caractères").arg(texte->Mini);
        return false;
    }
    const auto* quanti = dynamic_cast<TvultarQuanti*>(&Question);
    if (quanti != nullptr && quanti->Decimal == 0 && !Valeur.trimmed().isEmpty() && !EstEntierSaisi(Valeur)) {
        Message = QStringLiteral("Veuillez entrer une valeur entière.");
        return false;
    }
    return true;
}

TVerdictSaisie MetReponseSaisie(TVultarQuestion& Question, const QString& Valeur, QString& Message)
{
    // MetReponse works on this copy, and after a refusal the copy is what supplies the message.
    QString s = Valeur;
    if (Question.MetReponse(s))
        return TVerdictSaisie::Accepte;
    const TStxQuanti* lim = Question.VoirQuanti();
    // With HorsLim set, a refused number is reported as awaiting confirmation. Comparing rep with
    // Min picks the bound to quote: 3 against a minimum of 5 asks for the lower one. This relies
    // on MetReponse having left the value in rep.
    if (lim != nullptr && lim->HorsLim) {
        // The bound passed, for a screen that refuses what others confirm.
        if (const auto* n = dynamic_cast<const TvultarQuanti*>(&Question))
            Message = n->TexteBorne(n->rep < n->Min);
        return TVerdictSaisie::HorsLimiteAdmis;
    }
    Message = s;
    return TVerdictSaisie::Refuse;
}

namespace {

// A closed question holds a text when every piece of it names one of its
// labels (or the label the question gives unknown pieces).
bool ValeurFermeeTenue(TvultarQuali& Question, const QString& Valeur, QString& Motif)
{
    // Enrichie is switched off only while the text is read, so that an unknown text cannot become
    // a new label, and the question's own setting is put back straight after.
    const bool enrichie = Question.Enrichie;
    Question.Enrichie = false;
    Question.SetString(Valeur);
    Question.Enrichie = enrichie;
    qint32 pieces = 1;
    // Pieces are counted as distinct answers, ignoring case and outer blanks: with ";" as
    // separator, "Red; red ;Blue" counts 2. A single-answer question takes the whole text as one
    // piece, separators included.
    if (Question.NbrRep != 1 && !Question.Sep.isEmpty()) {
        QStringList distinctes;
        for (const QString& p : Valeur.split(Question.Sep))
            if (!SupprimeBlancs(p).isEmpty() && !distinctes.contains(p.trimmed(), Qt::CaseInsensitive))
                distinctes << p.trimmed();
        pieces = qint32(distinctes.size());
    }
    // SetString has already run, so a refusal here or below does not mean that the question still
    // has its former answer.
    if (pieces > Question.NbrRep) {
        Motif = QStringLiteral("%1 réponses au plus").arg(Question.NbrRep);
        return false;
    }
    // Fewer answers held than pieces given means some piece was not recognised; an answer held as
    // Indetermine fails too.
    bool connues = Question.LeNbRep >= pieces;
    for (int k = 0; connues && k < Question.LeNbRep; ++k)
        connues = Question.rep[size_t(k)] != StatutRep::Indetermine;
    if (!connues)
        Motif = QStringLiteral("aucune réponse de la question ne porte ce libellé");
    return connues;
}

} // namespace

bool ValeurTenue(TVultarQuestion& Question, const QString& Valeur, QString& Motif)
{
    if (auto* fermee = dynamic_cast<TvultarQuali*>(&Question)) {
        if (!SupprimeBlancs(Valeur).isEmpty())
            return ValeurFermeeTenue(*fermee, Valeur, Motif);
        fermee->SetString(QString());
        return true;
    }
    auto* texte = dynamic_cast<TvultarTexte*>(&Question);
    const bool ouverte = texte != nullptr || dynamic_cast<TvultarQuanti*>(&Question) != nullptr ||
                         dynamic_cast<TvultarDate*>(&Question) != nullptr ||
                         dynamic_cast<TvultarHeure*>(&Question) != nullptr;
    if (!ouverte) {
        Motif = QStringLiteral("cette question ne prend pas de réponse saisie");
        return false;
    }
    // ControleSaisie may complete a date in this copy, and the reading and the length test below
    // both use the completed text.
    QString v = Valeur;
    if (!ControleSaisie(Question, v, Motif))
        return false;
    QString refus;
    const TVerdictSaisie verdict = MetReponseSaisie(Question, v, refus);
    if (verdict != TVerdictSaisie::Accepte) {
        // A value allowed only on confirmation is refused here, as nobody can confirm it; its
        // message is replaced by a fixed text.
        Motif = verdict == TVerdictSaisie::HorsLimiteAdmis ? QStringLiteral("valeur hors limite") : refus;
        return false;
    }
    // A text is cut to its field as it is read.
    if (texte != nullptr && !SupprimeBlancs(v).isEmpty()) {
        // Reading the answer back shows what was kept: 12 characters typed into a field of 10 come
        // back as 10, which is also the figure quoted in the reason.
        const qsizetype tenus = texte->GetAsString().size();
        if (tenus < v.size()) {
            Motif = QStringLiteral("%1 caractères au plus").arg(tenus);
            return false;
        }
    }
    return true;
}

/*
 * Runs the braced formula of a question title against a context made of the current question, the
 * answer filters and the move callbacks. ExecuteFormuleTitre loads the text into a tree that hands
 * its leaves back to FafpOnCalcule, which looks for keywords and passes the leaf to the matching
 * helper. An IF leaf goes through TraitementIF back into ExecuteFormuleTitre with the same
 * context, so the chosen branch acts on the same question and lists. The helpers consume a working
 * text in normal form from its front, and go back to the leaf as written where quoted texts
 * matter. Results end up in the current question, in the filter lists, or in a move to another
 * question.
 */
#include "entry/shell/calculformuletitre.h"

#include "base/numberfunctions.h"
#include "base/textfunctions.h"
#include "entry/shell/formulestitre.h"
#include "entry/shell/talanarbre.h"
#include "platform/randomgenerator.h"
#include "questionnaire/tlectureformule.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultartexte.h"

namespace {

// The form in which keywords and labels are compared. It changes quoted texts as well, so literals
// must be taken from the leaf as written and not from this result.
QString NormalFormeFormule(const QString& s)
{
    return MajusculeSansAccent(SupprimeBlancsEtRetours(s));
}

// A question of the formula, or nullptr for a number outside the questionnaire.
TVultarQuestion* QuestionFormule(TContexteFormule& c, qint32 n)
{
    return n >= 1 && c.Param != nullptr ? c.Param->GetQuestion(n) : nullptr;
}

// An unknown question number gives an empty text, so the callers that build a text from several
// questions add nothing for it and carry on.
QString ValeurQuestionFormule(TContexteFormule& c, qint32 n)
{
    TVultarQuestion* q = QuestionFormule(c, n);
    return q != nullptr ? q->GetAsString() : QString();
}

// Labels of the given answers of a closed question whose codes name a label.
QStringList LibellesDonnesFormule(TvultarQuali& q)
{
    QStringList libelles;
    const TStringList& tous = q.Getreponses();
    for (qint32 i = 0; i < qint32(q.LeNbRep); ++i) {
        // Codes count from 1 and the label list from 0: code 3 reads tous[2]. A code outside the
        // list has no label and is left out.
        const qint32 code = q.rep[size_t(i)];
        if (code >= 1 && code <= tous.Count())
            libelles.append(tous[code - 1]);
    }
    return libelles;
}

// Writes at index LeNbRep without testing for room, so a caller has to check AvecPlaceFormule or
// compare LeNbRep with NbrRep first, or empty the answers as QuotaFormule does. The count is
// raised before SetTypeRep, which receives the new number of answers.
void AjouteCodeFormule(TvultarQuali& q, qint32 code)
{
    q.rep[size_t(q.LeNbRep)] = quint8(code);
    ++q.LeNbRep;
    q.Repondu = true;
    q.SetTypeRep(q.LeNbRep);
}

// False for a null question and for one that is not closed, since the cast then gives nullptr;
// callers can pass the current question untested.
bool AvecPlaceFormule(TVultarQuestion* q)
{
    auto* quali = dynamic_cast<TvultarQuali*>(q);
    return quali != nullptr && quali->LeNbRep < quali->NbrRep;
}

// The question list of EXCLUDE, ONLY and CONC: W after its first "(" up to
// and including its first ";" or ")".
QList<qint32> ListeArgumentFormule(QString& w)
{
    // Without a "(" indexOf gives -1 and the whole text is kept. W is changed for the caller too:
    // "EXCLUDE(V1,V2)X" becomes "V1,V2)X", in which the caller then looks for the closing bracket.
    w = w.mid(w.indexOf(QLatin1Char('(')) + 1);
    qsizetype fin = -1;
    for (qsizetype i = 0; i < w.size(); ++i)
        if (w[i] == QLatin1Char(';') || w[i] == QLatin1Char(')')) {
            fin = i;
            break;
        }
    QList<qint32> liste;
    ListeQuestionsFormule(fin < 0 ? w : w.left(fin + 1), liste);
    return liste;
}

// Splits the working text around the closing bracket: "ONLY(V1;STOP)X" leaves "V1;STOP" in r and
// "X" in w. FafpOnCalcule keeps r because a later expression in the same leaf still obeys a STOP
// found there.
void FiltreFormule(TContexteFormule& c, QString& w, QString& r, QStringList& cible)
{
    const QList<qint32> liste = ListeArgumentFormule(w);
    const qsizetype ferme = w.indexOf(QLatin1Char(')'));
    r = ferme < 0 ? w : w.left(ferme);
    w = ferme < 0 ? QString() : w.mid(ferme + 1);
    for (qint32 d : liste) {
        TVultarQuestion* q = QuestionFormule(c, d);
        if (q == nullptr)
            continue;
        // One entry per label is added only when the source is closed and the current question is
        // a closed one with a free answer slot; otherwise the source's whole answer goes in as a
        // single entry.
        auto* quali = dynamic_cast<TvultarQuali*>(q);
        if (quali != nullptr && AvecPlaceFormule(c.Courante))
            cible.append(LibellesDonnesFormule(*quali));
        else
            cible.append(q->GetAsString());
    }
}

void AvanceFormule(TContexteFormule& c)
{
    // Raised before the move, so that the flag is already set while QuestSuiv runs.
    if (c.ContinueNoSave != nullptr)
        *c.ContinueNoSave = true;
    if (c.QuestSuiv)
        c.QuestSuiv(true);
}

// The quoted literal of an item: after its first double quote, up to its last.
QString LitteralFormule(const QString& item)
{
    const qsizetype debut = item.indexOf(QLatin1Char('"'));
    const qsizetype fin = item.lastIndexOf(QLatin1Char('"'));
    // With a single quote the rest of the item is taken, and with none the item itself. Quotes
    // between the first and the last stay: "a"b" gives a"b.
    return fin > debut ? item.mid(debut + 1, fin - debut - 1) : item.mid(debut + 1);
}

// Joins question values and literals into a text question. For CONC(V1," - ",V2;STOP) the loop
// takes the value of question 1, then the literal with its blanks, then question 2, whose item
// ends at ";". The remaining "STOP)" is neither a V item nor quoted and ends the loop. The
// modifiers are read afterwards from the whole leaf.
void ConcTexteFormule(TContexteFormule& c, TVultarQuestion& courante, const QString& s, QString& w)
{
    QString v;
    // On entry w is in normal form and already cut after "(". If the leaf holds a quoted text, w
    // is rebuilt from the leaf as written so that the literal keeps its case and blanks.
    if (s.contains(QLatin1Char('"'))) {
        w = s.trimmed();
        w = w.mid(w.indexOf(QLatin1Char('(')) + 1);
    }
    while (!w.isEmpty() && !w.startsWith(QLatin1Char(')'))) {
        if (!w.contains(QLatin1Char(','))) {
            w = w.trimmed();
            const bool estV = w.startsWith(QLatin1Char('V'), Qt::CaseInsensitive);
            if (!estV && !w.contains(QLatin1Char('"'))) {
                w.clear();
                break;
            }
            if (estV)
                w.remove(0, 1);
            // The item ends at whichever of ";" and ")" comes first: a
            // modifier after the closing bracket is not part of it.
            qsizetype sep = -1;
            for (qsizetype i = 0; i < w.size() && sep < 0; ++i)
                if (w[i] == QLatin1Char(';') || w[i] == QLatin1Char(')'))
                    sep = i;
            const QString item = sep < 0 ? w : w.left(sep);
            w = sep < 0 ? QString() : w.mid(sep + 1);
            // A literal in last place closes the list; after a V item the loop goes on with what
            // follows the separator.
            if (!estV) {
                v += LitteralFormule(item);
                break;
            }
            qint32 n = 0;
            LitEntier(SupprimeBlancs(item), n);
            v += ValeurQuestionFormule(c, n);
        } else {
            const qsizetype virgule = w.indexOf(QLatin1Char(','));
            const QString item = w.left(virgule);
            w = w.mid(virgule + 1);
            if (item.startsWith(QLatin1Char('"'))) {
                v += LitteralFormule(item);
            } else {
                qint32 n = 0;
                // The first character is the letter before the number: "V12" gives 12.
                LitEntier(SupprimeBlancs(item).mid(1), n);
                v += ValeurQuestionFormule(c, n);
            }
            w = w.trimmed();
        }
    }
    // The loop has consumed w, so it is rebuilt to look for the modifiers. With IF_NULL an
    // existing text is kept, but the move to the next question still takes place unless STOP is
    // present.
    w = NormalFormeFormule(s);
    if (!w.contains(QLatin1String("IF_NULL")) || courante.TexteVide()) {
        courante.SetString(v);
        courante.Repondu = true;
    }
    if (!w.contains(QLatin1String("STOP")))
        AvanceFormule(c);
    // Hands back what follows the first closing bracket, so that FafpOnCalcule can go on with the
    // rest of the leaf.
    const qsizetype ferme = w.indexOf(QLatin1Char(')'));
    w = ferme < 0 ? QString() : w.mid(ferme + 1);
}

void AjouteAutreFormule(TVultarQuestion& courante, const QString& texte)
{
    courante.regroupe = 15;
    // Texts accumulate with "¤" between them: "a" followed by "b" gives "a¤b", and the first one
    // gets no separator.
    const QString actuel = courante.GetAsString();
    courante.SetString(actuel.isEmpty() ? texte : actuel + QStringLiteral("¤") + texte);
}

// Copies the answers of the listed questions into the closed current question by matching labels,
// not codes, since the two questions may number the same label differently. The current question
// must be a TvultarQuali, which FafpOnCalcule tests before the call. W arrives cut after its "(",
// as ListeArgumentFormule leaves it.
void ConcFermeeFormule(TContexteFormule& c, const QList<qint32>& liste, QString& w)
{
    const qsizetype ferme = w.indexOf(QLatin1Char(')'));
    QString r = ferme < 0 ? w : w.left(ferme);
    // r keeps only the modifiers: "V1,V2;STOP)" gives "STOP". It is taken before w is cleared, and
    // the clearing ends the scan of the leaf.
    const qsizetype pv = r.indexOf(QLatin1Char(';'));
    if (pv >= 0)
        r = r.mid(pv + 1);
    w.clear();
    auto* courante = dynamic_cast<TvultarQuali*>(c.Courante);
    QStringList cibles;
    const TStringList& libelles = courante->Getreponses();
    // Position i holds the label of code i + 1, so a match at index 1 adds code 2 below.
    for (qint32 i = 0; i < libelles.Count(); ++i)
        cibles.append(MajusculeSansAccent(libelles[i]));
    for (qint32 f : liste) {
        // Once no answer slot is free the remaining sources are skipped, those that would only add
        // text included.
        if (!AvecPlaceFormule(courante))
            break;
        TVultarQuestion* source = QuestionFormule(c, f);
        if (source == nullptr)
            continue;
        auto* quali = dynamic_cast<TvultarQuali*>(source);
        // A source that is not closed has no labels to match, so its answer joins the current
        // question's own text.
        if (quali == nullptr) {
            AjouteAutreFormule(*courante, source->GetAsString());
            continue;
        }
        // Gathered per source question, so that a label is never added twice.
        QStringList sansCorrespondance;
        for (const QString& libelle : LibellesDonnesFormule(*quali)) {
            if (!AvecPlaceFormule(courante))
                break;
            const QString cle = MajusculeSansAccent(libelle);
            const qsizetype i = cibles.indexOf(cle);
            if (i >= 0)
                AjouteCodeFormule(*courante, qint32(i) + 1);
            else
                sansCorrespondance.append(cle);
        }
        // Labels the current question does not know are kept as text only when it is Enrichie;
        // otherwise they are dropped.
        if (!sansCorrespondance.isEmpty() && courante->Enrichie)
            AjouteAutreFormule(*courante, sansCorrespondance.join(QStringLiteral("¤")));
    }
    if (!r.contains(QLatin1String("STOP")))
        AvanceFormule(c);
}

// Draws up to n of the listed questions' values into a text question.
void AleaTexteFormule(TContexteFormule& c, TVultarQuestion& courante, const QString& s)
{
    const qsizetype ouvre = s.indexOf(QLatin1Char('('));
    const QStringList parties = s.mid(ouvre + 1).split(QLatin1Char(';'));
    qint32 n = -1;
    QString separateur;
    // Two parts are the list and the count, as in "V1,V2,V3;2)", where the count must lose its
    // bracket. With a third part the count ends at ";" and the quoted text of that part is the
    // separator; an unquoted third part gives none.
    if (parties.size() == 2) {
        QString compte = parties[1];
        const qsizetype ferme = compte.indexOf(QLatin1Char(')'));
        if (ferme >= 0)
            compte.truncate(ferme);
        if (!LitEntier(SupprimeBlancs(compte), n))
            return;
    } else {
        // Here an unreadable count becomes 0 and the question receives an empty text, whereas in
        // the two-part form it returns and leaves the answer as it was.
        if (!LitEntier(SupprimeBlancs(parties[1]), n))
            n = 0;
        separateur = LitteralFormule(parties[2]);
        if (!parties[2].contains(QLatin1Char('"')))
            separateur.clear();
    }
    if (n < 0)
        return;
    QList<qint32> liste;
    for (const QString& item : SupprimeBlancs(parties[0]).split(QLatin1Char(','))) {
        qint32 q = 0;
        if (LitEntier(item.mid(1), q))
            liste.append(q);
    }
    QString resultat;
    for (qint32 i = 0; i < n && !liste.isEmpty(); ++i) {
        // takeAt removes the question drawn, so each listed entry serves once. Asking for 5 values
        // from 3 questions stops after 3.
        const qint32 tire = liste.takeAt(Random(qint32(liste.size())));
        if (i > 0)
            resultat += separateur;
        resultat += ValeurQuestionFormule(c, tire);
    }
    courante.SetString(resultat);
    courante.Repondu = true;
}

// Draws up to n labels among the answers given at the listed questions and
// gives those the closed question knows.
void AleaFermeeFormule(TContexteFormule& c, TvultarQuali& courante, const QString& s)
{
    QString t = s.mid(s.indexOf(QLatin1Char('(')) + 1);
    const qsizetype ferme = t.indexOf(QLatin1Char(')'));
    if (ferme >= 0)
        t.truncate(ferme);
    // Normalised before it is cut up, so the tests for "V" and "Q" below need only the capital
    // letters.
    t = NormalFormeFormule(t);
    qsizetype coupe = t.indexOf(QLatin1Char(';'));
    // Without ";" the last comma sets the count apart: "V1,V2,2" means 2 labels from questions 1
    // and 2.
    if (coupe < 0)
        coupe = t.lastIndexOf(QLatin1Char(','));
    if (coupe < 0)
        return;
    qint32 n = 0;
    LitEntier(t.mid(coupe + 1), n);
    QStringList libelles;
    for (const QString& item : t.left(coupe).split(QLatin1Char(','))) {
        qint32 q = 0;
        // The letter is optional: "V3", "Q3" and "3" all name question 3.
        if (!LitEntier(item.startsWith(QLatin1Char('V')) || item.startsWith(QLatin1Char('Q')) ? item.mid(1)
                                                                                              : item,
                       q))
            continue;
        if (auto* source = dynamic_cast<TvultarQuali*>(QuestionFormule(c, q)))
            libelles.append(LibellesDonnesFormule(*source));
    }
    // Keeps takeAt within the list: each turn removes one label, and there are never more turns
    // than labels.
    n = qMin<qint32>(n, qint32(libelles.size()));
    QStringList cibles;
    const TStringList& siens = courante.Getreponses();
    for (qint32 i = 0; i < siens.Count(); ++i)
        cibles.append(MajusculeSansAccent(siens[i]));
    // Answers the question already holds count as well: the draw ends once it has more than n.
    for (qint32 i = 0; i < n && courante.LeNbRep <= n; ++i) {
        const QString libelle = libelles.takeAt(Random(qint32(libelles.size())));
        // A label drawn when no slot is left, or one the question does not know, is used up all
        // the same, so fewer than n codes may be added.
        if (courante.LeNbRep >= courante.NbrRep)
            continue;
        const qsizetype j = cibles.indexOf(MajusculeSansAccent(libelle));
        if (j >= 0)
            AjouteCodeFormule(courante, qint32(j) + 1);
    }
}

// Chooses the draw by the type of the current question. A text question needs a ";" because
// AleaTexteFormule separates the count from the list there; with no draw possible the text is
// emptied.
void TraitementALEAFormule(TContexteFormule& c, QString& s)
{
    if (c.Courante == nullptr)
        return;
    if (auto* quali = dynamic_cast<TvultarQuali*>(c.Courante))
        AleaFermeeFormule(c, *quali, s);
    else if (dynamic_cast<TvultarTexte*>(c.Courante) != nullptr && s.contains(QLatin1Char(';')))
        AleaTexteFormule(c, *c.Courante, s);
    else
        s.clear();
}

// Answers the current question from a quota and leaves it at once. QUOTA(0) or an unreadable
// number gives code 2, and QUOTA(5) gives code 1 when the last move was forward.
void QuotaFormule(TContexteFormule& c, const QString& w)
{
    QString n = w.mid(w.indexOf(QLatin1Char('(')) + 1);
    for (qsizetype i = 0; i < n.size(); ++i)
        if (n[i] == QLatin1Char(';') || n[i] == QLatin1Char(')')) {
            n.truncate(i);
            break;
        }
    qint32 quota = 0;
    const bool lu = EstEntier(n) && LitEntier(n, quota);
    auto* quali = dynamic_cast<TvultarQuali*>(c.Courante);
    const auto repond = [&](qint32 code) {
        if (quali != nullptr) {
            // Earlier answers are wiped first, so the code given becomes the only answer and
            // AjouteCodeFormule writes in the first slot.
            quali->rep.fill(0);
            quali->LeNbRep = 0;
            AjouteCodeFormule(*quali, code);
        }
        if (c.QuestSuiv)
            c.QuestSuiv(true);
    };
    if (!lu || quota < 1)
        repond(2);
    else if (c.AvanceQ)
        repond(1);
    else if (c.QuestPrec)
        c.QuestPrec(true);
}

} // namespace

void ExecuteFormuleTitre(TContexteFormule& c, const QString& texte)
{
    if (texte.isEmpty() || texte[0] != QLatin1Char('{'))
        return;
    // Emptied before the refusal test, so that a refused formula leaves no filter behind. A title
    // without a leading brace has already returned and does not touch the lists.
    if (c.RepExclu != nullptr)
        c.RepExclu->clear();
    if (c.RepOnly != nullptr)
        c.RepOnly->clear();
    // Told when the study opens; run, it would answer, filter or pass the
    // question on a reading nobody meant.
    if (c.Param != nullptr && !RefusFormuleTitre(texte, *c.Param).isEmpty())
        return;
    const QString formule = FormuleDeTitre(texte);
    TAlanArbre arbre;
    // The callback holds c by reference, which is sound because the tree is local and ends before
    // c does. It is set before Calcule, which runs the leaves.
    arbre.SetAlanOnCalcule([&c](TAlanArbre*, const QString& reste, QString&) { FafpOnCalcule(c, reste); });
    arbre.Init(formule);
    arbre.Calcule();
}

void TraitementIF(TContexteFormule& c, QString& texte)
{
    if (c.Param != nullptr) {
        // The trimming matters because ExecuteFormuleTitre looks at the first character only: a
        // branch that is not in braces does nothing.
        const QString branche = BrancheIF(texte, *c.Param);
        ExecuteFormuleTitre(c, branche.trimmed());
    }
    texte.clear();
}

namespace {

// "@DECOMPTE(T;A;OUI)" or "@DECOMPTE(T,A,OUI)" in the normal form `w`.
void DecompteFormule(TContexteFormule& c, const QString& w)
{
    QString args = w.mid(w.indexOf(QLatin1String("@DECOMPTE")));
    args = args.mid(args.indexOf(QLatin1Char('(')) + 1);
    // Cuts at the next opening bracket, so nothing from a further call in the same leaf is read as
    // an argument.
    if (const qsizetype ouvre = args.indexOf(QLatin1Char('(')); ouvre >= 0)
        args.truncate(ouvre);
    const QChar sep = args.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
    const auto entier = [](const QString& texte) -> std::optional<qint32> {
        qint32 n = 0;
        return EstEntier(texte) && LitEntier(texte, n) ? std::optional<qint32>(n) : std::nullopt;
    };
    // Each number ends at the separator; the last may end the list instead.
    const auto prend = [&args, sep] {
        // For "10;2;OUI)" the first call gives "10" and leaves "2;OUI)", the second gives "2" and
        // leaves "OUI)". For "10;2)" the second call ends at the bracket and leaves nothing, so
        // the clock is not shown.
        qsizetype fin = args.indexOf(sep);
        if (fin < 0)
            fin = args.indexOf(QLatin1Char(')'));
        if (fin < 0)
            fin = args.size();
        const QString nombre = args.left(fin);
        args = args.mid(fin + 1);
        return nombre;
    };
    // These two lines must keep their order, and the test for OUI must follow them, since each
    // call shortens args.
    const std::optional<qint32> t = entier(prend());
    const std::optional<qint32> a = entier(prend());
    if (c.Decompte)
        c.Decompte(t, a, args.contains(QLatin1String("OUI")));
}

} // namespace

void FafpOnCalcule(TContexteFormule& c, const QString& Reste)
{
    // Takes the place of a list the context does not supply, so the branches below can fill a
    // filter without testing for null.
    QStringList ignore;
    QStringList& repOnly = c.RepOnly != nullptr ? *c.RepOnly : ignore;
    QStringList& repExclu = c.RepExclu != nullptr ? *c.RepExclu : ignore;
    if (c.Affiche != nullptr)
        *c.Affiche = false;
    // Done for each leaf: one that comes later wipes the filters set by an earlier one.
    repOnly.clear();
    repExclu.clear();

    // Only a leaf that is itself braced loses its braces: cutting at the
    // first "{" anywhere would take the branch of an "IF(" for the leaf.
    QString s = Reste;
    if (s.trimmed().startsWith(QLatin1Char('{'))) {
        s = s.mid(s.indexOf(QLatin1Char('{')) + 1);
        const qsizetype fin = s.indexOf(QLatin1Char('}'));
        if (fin >= 0)
            s.truncate(fin);
    }
    // w is the working copy that the branches shorten; s stays as written for CONC, IF and ALEA,
    // which need the original text.
    QString w = NormalFormeFormule(s);
    QString r;
    // The keywords are words of the formula, never of a quoted text it
    // holds («IF(Q2="@DECOMPTE";...»).
    const auto contient = [&w](QStringView mot) { return TLectureFormule(w).Cherche(mot) >= 0; };

    // The order of the tests matters, as several keywords can occur in one leaf. IF comes before
    // the filters, CONC and ALEA, so that keywords inside its branches are not run here but only
    // in the branch chosen.
    while (!w.isEmpty()) {
        if (contient(u"QUOTATB")) {
            w.clear();
        } else if (contient(u"@DECOMPTE")) {
            DecompteFormule(c, w);
            return;
        } else if (w.startsWith(QLatin1String("QUOTA("))) {
            QuotaFormule(c, w);
            w.clear();
        } else if (contient(u"IF(")) {
            // Its values are read with their quoted texts as written.
            QString condition = FormeNormaleTitre(s);
            // Works on a copy because TraitementIF empties its argument. The branch has then done
            // its work, so the rest of the leaf is dropped.
            TraitementIF(c, condition);
            w.clear();
        } else if (contient(u"EXCLUDE")) {
            FiltreFormule(c, w, r, repExclu);
        } else if (contient(u"ONLY")) {
            // Read before FiltreFormule, which cuts the arguments and their FAUX or FALSE out of
            // w.
            if (c.Affiche != nullptr)
                *c.Affiche = w.contains(QLatin1String("FAUX")) || w.contains(QLatin1String("FALSE"));
            FiltreFormule(c, w, r, repOnly);
        } else if (contient(u"CONC") && c.Courante != nullptr) {
            if (dynamic_cast<TvultarTexte*>(c.Courante) != nullptr) {
                w = w.mid(w.indexOf(QLatin1Char('(')) + 1);
                ConcTexteFormule(c, *c.Courante, s, w);
            } else {
                const QList<qint32> liste = ListeArgumentFormule(w);
                if (dynamic_cast<TvultarQuali*>(c.Courante) != nullptr)
                    ConcFermeeFormule(c, liste, w);
                else
                    w.clear();
            }
        } else if (contient(u"AFFALEA")) {
            // Has to be tested before ALEA, which the word contains. Only its 7 letters go, and
            // the scan continues: "AFFALEA;CONC(V1)" becomes ";CONC(V1)", then "CONC(V1)" after
            // the removal at the end of the loop.
            w.remove(TLectureFormule(w).Cherche(u"AFFALEA"), 7);
        } else if (contient(u"ALEA")) {
            QString tirage = s;
            const qsizetype stop = NormalFormeFormule(s).contains(QLatin1String("STOP"))
                                       ? s.indexOf(QLatin1String("STOP"), 0, Qt::CaseInsensitive)
                                       : -1;
            // Takes off STOP with the character before it and closes the bracket again:
            // "ALEA(V1,V2;2;STOP)" becomes "ALEA(V1,V2;2)". Left in, STOP would count as a third
            // part and be taken for the separator.
            if (stop > 0)
                tirage = s.left(stop - 1) + QLatin1Char(')');
            TraitementALEAFormule(c, tirage);
            // The draw is the answer: nothing of the leaf may overwrite it.
            w.clear();
            if (stop < 0)
                AvanceFormule(c);
        } else if (w.contains(QLatin1Char(')'))) {
            // Kept in a variable because w may be cleared before the test that decides on the
            // move.
            const bool st = w.contains(QLatin1String("STOP")) || r.contains(QLatin1String("STOP"));
            if (auto* texte = dynamic_cast<TvultarTexte*>(c.Courante)) {
                texte->Repondu = true;
                texte->SetTypeRep(1);
                // With STOP the expression ends at the first ";", so the modifier is not evaluated
                // as part of it.
                const QString expr = st ? w.left(w.indexOf(QLatin1Char(';'))) : w;
                texte->SetString(
                    FLeftRightStxt(expr, [&c](qint32 n) { return ValeurQuestionFormule(c, n); }));
                w.clear();
            }
            if (!st) {
                // One move per leaf: what remains would move again.
                w.clear();
                // Follows the direction of travel, so that a question passed while going back does
                // not send the operator forward again.
                if (c.EnAvant) {
                    if (c.QuestSuiv)
                        c.QuestSuiv(false);
                } else if (c.QuestPrec) {
                    c.QuestPrec(true);
                }
            } else {
                // Leaves one character at most, which the removal below takes, and the scan ends
                // without a move.
                w = w.right(1);
            }
        }
        // Moves the scan on when a branch has left text or none applied; without it a text holding
        // no keyword would be examined again unchanged.
        if (!w.isEmpty())
            w.remove(0, 1);
    }
}

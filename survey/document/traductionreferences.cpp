/*
 * Translates the question references held in jumps, conditions, formulas, titles and blocks
 * between two numberings: the screens of a display list and the numbers given to the questions.
 * TNumerotationEcrans derives the screens, and TTraductionReferences joins them to the numbers and
 * hands out one function per direction. The Traduit functions take such a function, so they work
 * the same both ways. TReferencesQuestion gathers the references of a question or element,
 * Traduites returns a translated copy, and DansQuestion or DansElement writes it back. References
 * to questions without a number are collected on the way for the caller.
 */
#include "survey/document/traductionreferences.h"

#include "questionnaire/entreesformule.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tstxconditionnel.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/model/iproprietesvultar.h"
#include "survey/model/majreferences.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tobjetdv.h"

#include <algorithm>
#include <utility>

bool EstSuiteLienReference(const TVultarQuestion* Q)
{
    // Only an exact first title line counts; a null question or an empty title is no continuation.
    return Q && Q->TypeQuestion == TypeQ::Texte && Q->FTitre.Count() > 0 &&
           Q->FTitre[0] == QStringLiteral("{LINK}");
}

// ---- screens -------------------------------------------------------------------------------

TNumerotationEcrans::TNumerotationEcrans(std::vector<const TVultarQuestion*> Affichage, bool Liens)
    : FAffichage(std::move(Affichage))
{
    FEcranDe.reserve(qsizetype(FAffichage.size()));
    // FEcrans holds the display positions that open a screen, and FEcranDe the screen number,
    // counted from 1. With links on, a continuation opens none and takes the count reached so far:
    // for A, a continuation B and C, FEcrans is {0, 2} and the screens are 1, 1 and 2. A
    // continuation at the very start gets 0, meaning no screen.
    for (size_t i = 0; i < FAffichage.size(); ++i) {
        const TVultarQuestion* q = FAffichage[i];
        if (!Liens || !EstSuiteLienReference(q))
            FEcrans.push_back(qint32(i));
        // A question displayed more than once keeps the screen of its first appearance.
        if (!FEcranDe.contains(q))
            FEcranDe.insert(q, qint32(FEcrans.size()));
    }
}

TNumerotationEcrans TNumerotationEcrans::De(const TvultarParam& Prm)
{
    std::vector<const TVultarQuestion*> affichage;
    const qint32 n = Prm.NbQuestionsAffichage();
    affichage.reserve(size_t(qMax(0, n)));
    for (qint32 i = 0; i < n; ++i)
        affichage.push_back(Prm.QuestionAffichage(i));
    return TNumerotationEcrans(std::move(affichage), Prm.UseLink());
}

TNumerotationEcrans TNumerotationEcrans::DUneListe(std::vector<const TVultarQuestion*> Affichage)
{
    // A bare list has no link setting, so one continuation in it is enough to number the whole
    // list with links on.
    bool liens = false;
    for (const TVultarQuestion* q : Affichage)
        liens = liens || EstSuiteLienReference(q);
    return TNumerotationEcrans(std::move(Affichage), liens);
}

const TVultarQuestion* TNumerotationEcrans::Question(qint32 Ecran) const
{
    if (Ecran < 1 || Ecran > qint32(FEcrans.size()))
        return nullptr;
    return FAffichage[size_t(FEcrans[size_t(Ecran - 1)])];
}

qint32 TNumerotationEcrans::Ecran(const TVultarQuestion* Q) const
{
    return FEcranDe.value(Q, 0);
}

// Replays the constructor's rule on the current questions without building a new numbering. The
// kept pointers are only compared and nothing is read through them, so the kept list may name
// questions that are gone.
bool TNumerotationEcrans::MemesEcrans(const TvultarParam& Prm) const
{
    const qint32 n = Prm.NbQuestionsAffichage();
    if (n != qint32(FAffichage.size()))
        return false;
    const bool liens = Prm.UseLink();
    size_t ecran = 0;
    for (qint32 i = 0; i < n; ++i) {
        const TVultarQuestion* q = Prm.QuestionAffichageLue(i);
        if (q != FAffichage[size_t(i)])
            return false;
        const bool montre = !liens || !EstSuiteLienReference(q);
        // FEcrans rises with the position, so one cursor is enough: the position must open a
        // screen now exactly when it is the next one recorded.
        if (montre != (ecran < FEcrans.size() && FEcrans[ecran] == i))
            return false;
        if (montre)
            ++ecran;
    }
    return ecran == FEcrans.size();
}

// ---- one level's two numberings --------------------------------------------------------------

TTraductionReferences::TTraductionReferences(TNumerotationEcrans Ecrans,
                                             QHash<const TVultarQuestion*, qint32> Numeros)
    : FEcrans(std::move(Ecrans)), FNumeros(std::move(Numeros))
{
    // A number is read as the first screen that shows it; a number only a
    // continuation holds, as the screen the continuation is part of.
    for (const TVultarQuestion* q : FEcrans.Affichage()) {
        const qint32 numero = FNumeros.value(q, -1);
        const qint32 ecran = FEcrans.Ecran(q);
        if (numero <= 0 || ecran <= 0)
            continue;
        const qint32 tenu = FEcranDeNumero.value(numero, 0);
        if (tenu == 0 || (ecran < tenu && !EstSuiteLienReference(q)))
            FEcranDeNumero.insert(numero, ecran);
    }
}

TCibleReference TTraductionReferences::VersAutre(qint32 Ecran) const
{
    TCibleReference cible;
    const TVultarQuestion* q = FEcrans.Question(Ecran);
    if (!q)
        return cible;
    cible.Numero = qMax(0, FNumeros.value(q, -1));
    if (cible.Numero > 0)
        return cible;
    // Example: screens 1, 2 and 3 show A, B and C, numbered 1, none and 2. Screen 2 gives Numero
    // 0, SansNumero B and Suivant 2. With nothing numbered after B, Suivant is not set.
    cible.SansNumero = q;
    // The route goes on with the first question after it that has a number.
    const std::vector<const TVultarQuestion*>& affichage = FEcrans.Affichage();
    bool apres = false;
    for (const TVultarQuestion* suivante : affichage) {
        if (suivante == q) {
            apres = true;
            continue;
        }
        if (apres && FNumeros.value(suivante, -1) > 0) {
            cible.Suivant = FNumeros.value(suivante);
            break;
        }
    }
    return cible;
}

TCibleReference TTraductionReferences::VersQuestionnaire(qint32 Numero) const
{
    // A number that no screen shows gives 0 with SansNumero unset, so callers have no question to
    // report for it.
    TCibleReference cible;
    cible.Numero = FEcranDeNumero.value(Numero, 0);
    return cible;
}

TSensReferences TTraductionReferences::SensAutre() const
{
    // The function keeps a pointer to this object, so the object must outlive it and must not be
    // moved meanwhile.
    return [this](qint32 n) { return VersAutre(n); };
}

TSensReferences TTraductionReferences::SensQuestionnaire() const
{
    return [this](qint32 n) { return VersQuestionnaire(n); };
}

// ---- the kinds of reference ----------------------------------------------------------------

namespace {

QString TraduitReferencesPrefixees(const QString& Texte, const QString& Prefixes, const TSensReferences& Sens,
                                   QList<const TVultarQuestion*>* Laissees)
{
    if (Texte.isEmpty())
        return Texte;
    return NommeReferencesPrefixees(Texte, Prefixes, [&](qint32 n) {
        // 0 names no question on either side.
        if (n <= 0)
            return QString::number(n);
        // A question without a number is written as 0 and added to Laissees once, however often
        // the text names it.
        const TCibleReference cible = Sens(n);
        if (cible.SansNumero && Laissees && !Laissees->contains(cible.SansNumero))
            Laissees->append(cible.SansNumero);
        return QString::number(cible.Numero);
    });
}

} // namespace

QString TraduitFormuleReferences(const QString& Formule, const TSensReferences& Sens,
                                 QList<const TVultarQuestion*>* Laissees,
                                 const std::function<bool(qint32)>& Nouvelle)
{
    if (Formule.isEmpty())
        return Formule;
    const auto laisse = [&](const TCibleReference& cible) {
        if (cible.SansNumero && Laissees && !Laissees->contains(cible.SansNumero))
            Laissees->append(cible.SansNumero);
    };
    const auto nom = [&](qint32 n) -> QString {
        // 0 names no question on either side.
        if (n <= 0)
            return QString::number(n);
        const TCibleReference cible = Sens(n);
        laisse(cible);
        return QString::number(cible.Numero);
    };
    // The questions of the range that stayed, in ranges where nothing but
    // new questions stands between them.
    const auto plage = [&](const TReferenceFormule& r) -> QString {
        // A range wider than any questionnaire is no range of questions.
        constexpr qint32 largeurMaximale = 100000;
        const qint32 a = qMin(r.Numero, r.Dernier), b = qMax(r.Numero, r.Dernier);
        // Such a range is not walked: its two ends are translated one by one and the text around
        // the numbers is copied from the formula.
        if (a <= 0 || qint64(b) - qint64(a) > largeurMaximale)
            return Formule.mid(r.Debut, r.DebutPremier - r.Debut) + nom(r.Numero) +
                   Formule.mid(r.FinPremier, r.DebutDernier - r.FinPremier) + nom(r.Dernier);
        QList<qint32> restees;
        for (qint32 n = a; n <= b; ++n) {
            const TCibleReference cible = Sens(n);
            laisse(cible);
            if (!cible.SansNumero && cible.Numero > 0)
                restees << cible.Numero;
        }
        // Translation can change the order, and several numbers may share one target; runs are
        // looked for in a sorted list without duplicates.
        std::sort(restees.begin(), restees.end());
        restees.erase(std::unique(restees.begin(), restees.end()), restees.end());
        if (restees.isEmpty())
            return r.Lettre + QLatin1Char('0');
        QStringList parties;
        for (qsizetype i = 0; i < restees.size();) {
            qsizetype j = i;
            // True when the numbers strictly between two neighbours are new questions; consecutive
            // numbers have none between them and pass.
            const auto suit = [&](qsizetype k) {
                for (qint32 n = restees[k] + 1; n < restees[k + 1]; ++n)
                    if (!Nouvelle(n))
                        return false;
                return true;
            };
            // Extends the run as far as it goes. If 2 to 5 translate to 3, 4, none and 7, the list
            // is 3, 4, 7: with 5 and 6 both new it becomes one range from 3 to 7, otherwise 3 to 4
            // and a lone 7, joined by the separator.
            while (j + 1 < restees.size() && suit(j))
                ++j;
            QString partie = r.Lettre + QString::number(restees[i]);
            if (j > i)
                partie += QLatin1Char(':') + r.Lettre + QString::number(restees[j]);
            parties << partie;
            i = j + 1;
        }
        return parties.join(r.Separateur);
    };
    // The range function calls Nouvelle, and calling an empty std::function throws, so it is
    // handed over only when Nouvelle is set.
    if (!Nouvelle)
        return ReecritReferencesFormule(Formule, nom);
    return ReecritReferencesFormule(Formule, nom, plage);
}

QString TraduitConditionReferences(const QString& Condition, const TSensReferences& Sens,
                                   QList<const TVultarQuestion*>* Laissees)
{
    return TraduitReferencesPrefixees(Condition, PrefixesConditionReferences, Sens, Laissees);
}

bool FormuleCiteQuestions(const QString& Formule)
{
    const std::vector<TReferenceFormule> references = ReferencesFormule(Formule);
    return std::any_of(references.cbegin(), references.cend(),
                       [](const TReferenceFormule& r) { return r.Numero > 0 || (r.Plage && r.Dernier > 0); });
}

bool ConditionCiteQuestions(const QString& Condition)
{
    const QList<qint32> numeros = GetReferencesPrefixees(Condition, PrefixesConditionReferences);
    return std::any_of(numeros.cbegin(), numeros.cend(), [](qint32 n) { return n > 0; });
}

bool FormuleNommeRien(const QString& Formule)
{
    // Finds a reference to 0, which is also what translation writes for a question without a
    // number.
    const std::vector<TReferenceFormule> references = ReferencesFormule(Formule);
    return std::any_of(references.cbegin(), references.cend(), [](const TReferenceFormule& r) {
        return r.Numero == 0 || (r.Plage && r.Dernier == 0);
    });
}

namespace {

bool ChiffreTitre(const QString& Texte, qsizetype i)
{
    // The bound is tested first, so callers may pass a position just past the last character.
    return i < Texte.size() && Texte.at(i) >= u'0' && Texte.at(i) <= u'9';
}

// Every number a title names a question by, rewritten by `Nom` (its
// digits, its value; false when too long for a question number).
QString NommeReferencesTitre(const QString& Titre,
                             const std::function<QString(QStringView Chiffres, qint32 n, bool Lu)>& Nom)
{
    QString nomme;
    nomme.reserve(Titre.size());
    int formule = 0; // depth of title formula braces
    bool cite = false;
    for (qsizetype i = 0; i < Titre.size();) {
        const QChar c = Titre.at(i);
        // Quotes count only inside braces; between them braces, '#' and letters are plain text, so
        // a '}' in a quoted string does not close the formula.
        if (formule > 0 && c == u'"')
            cite = !cite;
        else if (!cite && c == u'{')
            ++formule;
        else if (!cite && c == u'}' && formule > 0)
            --formule;
        qsizetype chiffres = -1;
        // A '#' reference counts in and out of braces, with an optional A before its digits; Q and
        // V, in either case, count only inside a formula. In "Avis #3 {Q12+1} Q4" the numbers
        // found are 3 and 12.
        if (c == u'#' && !cite) {
            const qsizetype j = i + 1 < Titre.size() && Titre.at(i + 1) == u'A' ? i + 2 : i + 1;
            if (ChiffreTitre(Titre, j))
                chiffres = j;
        } else if (formule > 0 && !cite && QStringView(u"QVqv").contains(c) && ChiffreTitre(Titre, i + 1)) {
            chiffres = i + 1;
        }
        if (chiffres < 0) {
            nomme += c;
            ++i;
            continue;
        }
        // The marker is copied as it stands. Only the digits go to Nom, and the scan resumes after
        // them, so a replacement is never read again.
        nomme += QStringView(Titre).mid(i, chiffres - i);
        qsizetype fin = chiffres;
        while (ChiffreTitre(Titre, fin))
            ++fin;
        const QStringView texte = QStringView(Titre).mid(chiffres, fin - chiffres);
        bool lu = false;
        // Nine digits are at most 999999999, which fits a qint32; a longer run is passed with n 0
        // and Lu false.
        const qint32 n = texte.size() <= 9 ? qint32(texte.toInt(&lu)) : 0;
        nomme += Nom(texte, n, lu);
        i = fin;
    }
    return nomme;
}

} // namespace

QString TraduitTitreReferences(const QString& Titre, const TSensReferences& Sens,
                               QList<const TVultarQuestion*>* Laissees)
{
    if (!Titre.contains(u'#') && !Titre.contains(u'{'))
        return Titre;
    return NommeReferencesTitre(Titre, [&](QStringView Chiffres, qint32 n, bool Lu) {
        // 0 names no question on either side; a run too long stays as written.
        if (!Lu || n <= 0)
            return Chiffres.toString();
        const TCibleReference cible = Sens(n);
        if (cible.SansNumero && Laissees && !Laissees->contains(cible.SansNumero))
            Laissees->append(cible.SansNumero);
        return QString::number(cible.Numero);
    });
}

bool TitreCiteQuestions(const QString& Titre)
{
    if (!Titre.contains(u'#') && !Titre.contains(u'{'))
        return false;
    bool cite = false;
    NommeReferencesTitre(Titre, [&](QStringView Chiffres, qint32 n, bool Lu) {
        cite = cite || (Lu && n > 0);
        return Chiffres.toString();
    });
    return cite;
}

QString TitreSansReferences(const QString& Titre)
{
    if (!Titre.contains(u'#') && !Titre.contains(u'{'))
        return Titre;
    // Only the digits go; the markers stay. "Voir #12" and "Voir #7" both give "Voir #", so titles
    // that differ only in their question numbers compare equal.
    return NommeReferencesTitre(Titre, [](QStringView, qint32, bool) { return QString(); });
}

bool TraduitBlocReferences(qint32& Debut, qint32& Fin, const TSensReferences& Sens)
{
    // The block shrinks to its first and last questions that have a number: for 4 to 7, where 4
    // and 7 have none and 5 and 6 become 8 and 9, it becomes 8 to 9. On false, both bounds are
    // left as they were.
    if (Debut <= 0 || Fin < Debut)
        return false;
    qint32 premier = 0, dernier = 0;
    // Past the end of a questionnaire nothing has a number.
    for (qint32 n = Debut; n <= Fin && n < SautFinQuestionnaire; ++n)
        if (const qint32 numero = Sens(n).Numero; numero > 0) {
            if (premier == 0)
                premier = numero;
            dernier = numero;
        }
    if (premier == 0)
        return false;
    Debut = premier;
    Fin = dernier;
    return true;
}

qint32 TraduitSautReference(qint32 Cible, const TSensReferences& Sens, TCibleReference* Lue)
{
    // Zero, negative values and the end of the questionnaire are not question numbers: they pass
    // through, and Lue is left untouched.
    if (Cible <= 0 || Cible >= SautFinQuestionnaire)
        return Cible;
    const TCibleReference cible = Sens(Cible);
    if (Lue)
        *Lue = cible;
    if (cible.Numero > 0)
        return cible.Numero;
    // A question without a number hands the jump to the next numbered one; with none after it, or
    // for an unknown number, the route goes to the end.
    if (cible.SansNumero && cible.Suivant > 0)
        return cible.Suivant;
    return SautFinQuestionnaire;
}

namespace {

// The question after which the route goes on when a display condition
// does not hold: the number before its target.
qint32 TraduitSuiteCondition(qint32 Suite, const TSensReferences& Sens, TCibleReference* Lue)
{
    if (Suite < 0)
        return Suite;
    // The translation is made on the target, Suite + 1, and the result brought back by one: Suite
    // 4 aims at 5, and if 5 becomes 8 the result is 7. Translating Suite itself would miss new
    // questions standing between 4 and 5.
    const qint32 cible = TraduitSautReference(Suite + 1, Sens, Lue);
    return cible >= SautFinQuestionnaire ? SautFinQuestionnaire - 1 : cible - 1;
}

// A transition screen leads to a screen it names, or to the following one
// (0).
qint32 TraduitSuiteEcran(qint32 Ecran, const TSensReferences& Sens, TCibleReference* Lue)
{
    if (Ecran <= 0)
        return Ecran;
    const TCibleReference cible = Sens(Ecran);
    if (Lue)
        *Lue = cible;
    if (cible.Numero > 0)
        return cible.Numero;
    // Unlike a jump, an unknown screen falls back to 0, the following screen, instead of the end.
    return cible.SansNumero ? cible.Suivant : 0;
}

void Laisse(QList<TReferenceLaissee>* Laissees, TReferenceLaissee::Genre Genre, const TCibleReference& Cible,
            qint32 Reponse, qint32 Suivant)
{
    if (Laissees && Cible.SansNumero)
        Laissees->append({Genre, Cible.SansNumero, Reponse, Suivant});
}

} // namespace

TReferencesQuestion TReferencesQuestion::DeQuestion(const TVultarQuestion& Q)
{
    TReferencesQuestion r;
    r.Saut = Q.ChemineQ.empty() ? 0 : Q.ChemineQ.front().ou;
    // One entry per answer, with 0 for an answer without a path, keeps the index equal to the
    // answer's position, which DansQuestion relies on.
    for (const std::vector<Tchemine>& chemins : Q.ChemineR)
        r.SautsReponses.push_back(chemins.empty() ? 0 : chemins.front().ou);
    if (const TStxConditionnel* condition = Q.VoirConditionnel()) {
        r.AvecCondition = true;
        r.SuiteCondition = condition->Suite;
        r.Condition = condition->Formule;
    }
    if (const auto* calcul = dynamic_cast<const TvultarCalcul*>(&Q)) {
        r.AvecFormule = true;
        r.Formule = calcul->Formule();
    }
    if (const TStxTransition* ecran = Q.VoirTransition()) {
        r.AvecSuiteEcran = true;
        r.SuiteEcran = ecran->QNext;
    }
    r.AvecTitre = true;
    r.Titre = const_cast<TVultarQuestion&>(Q).FTitre.Text();
    r.AvecInformation = true;
    r.Information = Q.GetInfSt();
    return r;
}

void TReferencesQuestion::DansQuestion(TVultarQuestion& Q) const
{
    // The target is stored as 16 bits, so the value is held between 0 and 65535. An empty path
    // list stays empty: no jump is created.
    if (!Q.ChemineQ.empty())
        Q.ChemineQ.front().ou = quint16(qBound(0, Saut, 0xFFFF));
    for (size_t i = 0; i < Q.ChemineR.size() && i < SautsReponses.size(); ++i)
        if (!Q.ChemineR[i].empty())
            Q.ChemineR[i].front().ou = quint16(qBound(0, SautsReponses[i], 0xFFFF));
    if (TStxConditionnel* condition = Q.VoirConditionnel(); condition && AvecCondition) {
        condition->Suite = SuiteCondition;
        condition->Formule = Condition;
    }
    if (auto* calcul = dynamic_cast<TvultarCalcul*>(&Q); calcul && AvecFormule)
        calcul->SetFormule(Formule);
    if (TStxTransition* ecran = Q.VoirTransition(); ecran && AvecSuiteEcran)
        ecran->QNext = SuiteEcran;
    // Its lines as they were, unless a number changed.
    if (AvecTitre && Titre != Q.FTitre.Text())
        Q.FTitre.SetText(Titre);
    if (AvecInformation && Information != Q.GetInfSt())
        Q.SetInfSt(Information);
}

TReferencesQuestion TReferencesQuestion::DElement(const TObjetDV& Element)
{
    TReferencesQuestion r;
    r.Saut = Element.Branchement();
    for (int i = 0; i < Element.Count(); ++i)
        r.SautsReponses.push_back(Element.Fils(i)->Branchement());
    r.SuiteCondition = Element.SuiteSiNotConditionnel();
    r.Condition = Element.FormuleAffConditionnel();
    // The element gives these two values directly, so a condition is taken to exist when the suite
    // is 0 or more or the formula is not empty.
    r.AvecCondition = r.SuiteCondition >= 0 || !r.Condition.isEmpty();
    if (const auto* calcul = dynamic_cast<const IFormuleVultar*>(&Element)) {
        r.AvecFormule = true;
        r.Formule = calcul->FormuleVultar();
    }
    if (const auto* ecran = dynamic_cast<const ISuiteEcranVultar*>(&Element)) {
        r.AvecSuiteEcran = true;
        r.SuiteEcran = ecran->SuiteEcranVultar();
    }
    r.AvecTitre = true;
    r.Titre = Element.Libelle();
    r.AvecInformation = true;
    r.Information = Element.InformationQuestion();
    return r;
}

void TReferencesQuestion::DansElement(TObjetDV& Element) const
{
    Element.SetBranchement(Saut);
    // Stops at the shorter of the two lists, so extra answers keep their jumps.
    for (int i = 0; i < Element.Count() && size_t(i) < SautsReponses.size(); ++i)
        Element.Fils(i)->SetBranchement(SautsReponses[size_t(i)]);
    if (AvecCondition) {
        Element.SetSuiteSiNotConditionnel(SuiteCondition);
        Element.SetFormuleAffConditionnel(Condition);
    }
    if (auto* calcul = dynamic_cast<IFormuleVultar*>(&Element); calcul && AvecFormule)
        calcul->SetFormuleVultar(Formule);
    if (auto* ecran = dynamic_cast<ISuiteEcranVultar*>(&Element); ecran && AvecSuiteEcran)
        ecran->SetSuiteEcranVultar(SuiteEcran);
    if (AvecTitre && Titre != Element.Libelle())
        Element.SetLibelle(Titre);
    if (AvecInformation && Information != Element.InformationQuestion())
        Element.SetInformationQuestion(Information);
}

TReferencesQuestion TReferencesQuestion::Traduites(const TSensReferences& Sens,
                                                   QList<TReferenceLaissee>* Laissees) const
{
    using G = TReferenceLaissee::Genre;
    TReferencesQuestion t = *this;
    TCibleReference lue;
    t.Saut = TraduitSautReference(Saut, Sens, &lue);
    Laisse(Laissees, G::Saut, lue, 0, lue.Suivant);
    for (size_t i = 0; i < SautsReponses.size(); ++i) {
        // TraduitSautReference leaves lue untouched when a jump passes through; without the reset,
        // the question of the previous jump would be reported again.
        lue = {};
        t.SautsReponses[i] = TraduitSautReference(SautsReponses[i], Sens, &lue);
        Laisse(Laissees, G::SautReponse, lue, qint32(i) + 1, lue.Suivant);
    }
    lue = {};
    t.SuiteCondition = TraduitSuiteCondition(SuiteCondition, Sens, &lue);
    Laisse(Laissees, G::SuiteCondition, lue, 0, lue.Suivant);
    QList<const TVultarQuestion*> nommees;
    t.Condition = TraduitConditionReferences(Condition, Sens, &nommees);
    for (const TVultarQuestion* q : nommees)
        Laisse(Laissees, G::Condition, {0, q, 0}, 0, 0);
    nommees.clear();
    if (AvecFormule) {
        // No Nouvelle is given here, so ranges are not regrouped around the questions that stayed.
        t.Formule = TraduitFormuleReferences(Formule, Sens, &nommees);
        for (const TVultarQuestion* q : nommees)
            Laisse(Laissees, G::Formule, {0, q, 0}, 0, 0);
    }
    if (AvecSuiteEcran) {
        lue = {};
        t.SuiteEcran = TraduitSuiteEcran(SuiteEcran, Sens, &lue);
        Laisse(Laissees, G::SuiteEcran, lue, 0, lue.Suivant);
    }
    if (AvecTitre) {
        // The list is shared by the text fields and must be emptied, or the formula's questions
        // would be reported as the title's.
        nommees.clear();
        t.Titre = TraduitTitreReferences(Titre, Sens, &nommees);
        for (const TVultarQuestion* q : nommees)
            Laisse(Laissees, G::Titre, {0, q, 0}, 0, 0);
    }
    if (AvecInformation) {
        nommees.clear();
        t.Information = TraduitTitreReferences(Information, Sens, &nommees);
        for (const TVultarQuestion* q : nommees)
            Laisse(Laissees, G::Information, {0, q, 0}, 0, 0);
    }
    return t;
}

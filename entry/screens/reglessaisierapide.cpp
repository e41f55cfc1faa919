#include "reglessaisierapide.h"

#include "entry/options/calculsignale.h"
#include "entry/options/membresindividu.h"
#include "entry/options/reglesreponse.h"
#include "entry/options/rejoueroute.h"
#include "entry/options/stockeindividu.h"
#include "entry/screens/membresfenetre.h"
#include "platform/beeper.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "respondents/tclesfichier.h"
#include "respondents/tvultarsaisie.h"

#include <exception>

namespace {

const QString kSaisieRapideCaption = QStringLiteral("Saisie");

QString SaisieRapideSansBlancs(QString s)
{
    s.remove(QLatin1Char(' '));
    return s;
}

// Raises like a failed integer conversion does, so that a row holding
// something that is not a code counts as refused.
qint32 SaisieRapideCode(const QString& texte)
{
    bool ok = false;
    const qint32 n = texte.toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(texte));
    return n;
}

} // namespace

TReglesSaisieRapide::TReglesSaisieRapide(TvultarParam& param, TvultarSaisie& saisie)
    : FParam(param), FSaisie(saisie)
{
}

qint32 TReglesSaisieRapide::NbQuestions() const
{
    return FParam.GetNBChamps();
}

void TReglesSaisieRapide::Construit()
{
    LQ2.clear();
    FCellules.clear();
    LQuestion.clear();
    for (qint32 q = 1; q <= NbQuestions(); ++q) {
        qint32 lignes = 1;
        if (auto* quali = dynamic_cast<TvultarQuali*>(FParam.GetQuestion(q)); quali && quali->NbrRep > 1)
            lignes = quali->NbrRep;
        for (qint32 i = 0; i < lignes; ++i) {
            LQ2.append({q, qint32(LQ2.size())});
            FCellules.append(QVector<QString>(3));
            if (i == 0)
                FCellules.last()[0] = QString::number(q);
        }
    }
    FRetoursEcrans.clear();
    MontreReponses();
    DebutIndividu();
}

void TReglesSaisieRapide::DebutIndividu()
{
    Question = FQuestionDebut = 1;
    Ligne = 0;
    LQuestion = {0};
    if (NbQuestions() < 1 || PrendReponseTapee(FParam.GetQuestion(1)))
        return;
    // An identifier, a key or a computed value first: the keys the operator
    // types from the start go to the first row that takes them. With no
    // such row on the route the grid stays on row 0, which takes none.
    const qint32 q = PasseNonTapees(1);
    if (q < 1 || q > NbQuestions())
        return;
    Question = FQuestionDebut = q;
    Ligne = PremiereLigne(q);
    LQuestion = {Ligne};
}

qint32 TReglesSaisieRapide::PasseNonTapees(qint32 q)
{
    std::set<qint32> vues;
    while (q >= 1 && q <= NbQuestions() && vues.insert(q).second) {
        TVultarQuestion* question = FParam.GetQuestion(q);
        if (PrendReponseTapee(question))
            return q;
        if (dynamic_cast<TvultarCalcul*>(question) != nullptr)
            CalculeEtSignale(FParam, q);
        MontreRemplie(q);
        const qint32 suivante = Suivante(q, FRetoursEcrans);
        // A route that stays on the question would never end.
        if (suivante == q)
            return q;
        q = suivante;
    }
    return q;
}

void TReglesSaisieRapide::MontreRemplie(qint32 q)
{
    const qint32 premiere = PremiereLigne(q);
    TVultarQuestion* question = FParam.GetQuestion(q);
    if (premiere < 0 || question == nullptr)
        return;
    QString texte = MembresFenetre::EstSsQuestionnaire(question) ? MembresFenetre::TexteALaQuestion()
                                                                 : question->GetAsString();
    // Nothing to show yet (a key the store fills): the row says why it is
    // passed.
    if (texte.trimmed().isEmpty())
        texte = QStringLiteral("(rempli par le programme)");
    Cellule(2, premiere) = texte;
}

void TReglesSaisieRapide::MontreReponses()
{
    // What the grid starts from (the main window's respondent, or the stored
    // one it took up again) is what its store writes: the operator sees it
    // before typing over it.
    for (qint32 q = 1; q <= NbQuestions(); ++q) {
        TVultarQuestion* question = FParam.GetQuestion(q);
        const qint32 premiere = PremiereLigne(q);
        if (question == nullptr || premiere < 0 || question->Nc())
            continue;
        if (auto* calcul = dynamic_cast<TvultarCalcul*>(question)) {
            Cellule(2, premiere) = calcul->GetAsString();
            continue;
        }
        // What the program fills shows as the grid passes it, never in
        // the column the operator types in.
        if (question->GetNSP() || !PrendReponseTapee(question))
            continue;
        if (auto* quali = dynamic_cast<TvultarQuali*>(question)) {
            if (!quali->Repondu)
                continue;
            const TRepQuali r = quali->GetAsQuali();
            const QStringList libelles = quali->Getreponses().ToQStringList();
            for (qint32 i = 1, l = premiere; i <= r.nb && l < NbLignes() && QuestionDeLigne(l) == q; ++i) {
                const qint32 code = r.Rep[size_t(i)];
                if (code < 1 || code > libelles.size())
                    continue;
                Cellule(1, l) = QString::number(code);
                Cellule(2, l) = libelles.at(code - 1);
                ++l;
            }
            continue;
        }
        const QString affiche = question->GetAsString();
        if (affiche.trimmed().isEmpty())
            continue;
        // Dates and times in the form they are typed in, as keyed entry
        // shows them.
        QString texte = affiche;
        const bool date = dynamic_cast<TvultarDate*>(question) != nullptr;
        if (date || dynamic_cast<TvultarHeure*>(question) != nullptr) {
            const qint32 regroupe = question->regroupe;
            question->regroupe = date ? 5 : 9;
            texte = question->GetAsString();
            question->regroupe = regroupe;
        }
        Cellule(1, premiere) = texte;
        Cellule(2, premiere) = affiche;
    }
}

qint32 TReglesSaisieRapide::PremiereLigne(qint32 question) const
{
    for (const auto& p : LQ2)
        if (p.first == question)
            return p.second;
    return -1;
}

TVultarQuestion* TReglesSaisieRapide::QuestionCourante() const
{
    if (Question < 1 || Question > NbQuestions())
        return nullptr;
    return FParam.GetQuestion(Question);
}

qint32 TReglesSaisieRapide::LongueurComplete(TVultarQuestion* q, const QString& texte)
{
    if (auto* quali = dynamic_cast<TvultarQuali*>(q))
        return quali->NbReponses() >= 10 ? 2 : 1;
    if (dynamic_cast<TvultarDate*>(q))
        return texte.contains(QLatin1Char('/')) ? 10 : 8;
    if (auto* quanti = dynamic_cast<TvultarQuanti*>(q)) {
        double borne = 10;
        for (qint32 n = 1; n <= 9; ++n, borne *= 10)
            if (quanti->max < borne)
                return n;
        return 0;
    }
    return 0;
}

bool TReglesSaisieRapide::SautAutomatique() const
{
    if (Ligne < 0 || Ligne >= NbLignes())
        return false;
    const qint32 longueur = LongueurComplete(FParam.GetQuestion(QuestionDeLigne(Ligne)), Cellule(1, Ligne));
    return longueur > 0 && Cellule(1, Ligne).size() == longueur;
}

bool TReglesSaisieRapide::Valide(qint32 r)
{
    Refus.clear();
    // The grid starts from answers its cells do not show (the main window's
    // respondent): a question whose rows up to this one were neither typed
    // in nor given an answer here keeps the answer it holds. Emptied after
    // an answer was given here, a row gives that answer up.
    bool vierge = true;
    for (qint32 i = PremiereLigne(QuestionDeLigne(r)); vierge && i <= r; ++i)
        vierge = SaisieRapideSansBlancs(Cellule(1, i)).isEmpty() && Cellule(2, i).isEmpty();
    if (vierge)
        return true;
    try {
        TVultarQuestion* q = FParam.GetQuestion(QuestionDeLigne(r));
        auto* quali = dynamic_cast<TvultarQuali*>(q);
        if (quali && quali->NbrRep <= 1) {
            const QString texte = SaisieRapideSansBlancs(Cellule(1, r));
            if (texte.isEmpty()) {
                // A row emptied after a code was typed gives the answer up.
                quali->SetNSP(true);
                Cellule(2, r).clear();
                return true;
            }
            const qint32 n = SaisieRapideCode(texte);
            const qint32 c = quali->NbReponses();
            if (n - 1 >= c) {
                Refus = quali->TexteBorneCodes();
                Beep();
                return false;
            }
            if (n == 0) {
                quali->Repondu = false;
                Cellule(2, r).clear();
            } else if (n < 0) {
                Beep();
                return false;
            } else {
                const QString libelle = quali->Getreponses().Strings(n - 1);
                quali->SetString(libelle);
                Cellule(2, r) = libelle;
            }
            return true;
        }
        if (quali) {
            const qint32 premiere = PremiereLigne(QuestionDeLigne(r));
            QList<qint32> donnes;
            QString cumul;
            for (qint32 i = premiere; i <= r; ++i) {
                const QString texte = SaisieRapideSansBlancs(Cellule(1, i));
                if (texte.isEmpty()) {
                    Cellule(2, i).clear();
                    continue;
                }
                const qint32 n = SaisieRapideCode(texte);
                if (donnes.contains(n)) {
                    Beep();
                    return false;
                }
                if (n < 1 || n > quali->NbReponses()) {
                    Refus = quali->TexteBorneCodes();
                    Beep();
                    return false;
                }
                donnes << n;
                const QString libelle = quali->Getreponses().Strings(n - 1);
                cumul += QStringLiteral("¤") + libelle;
                Cellule(2, i) = libelle;
            }
            quali->SetString(cumul);
            return true;
        }
        QString texte = Cellule(1, r);
        const bool date = dynamic_cast<TvultarDate*>(q) != nullptr;
        if (date) {
            if (texte.isEmpty()) {
                q->SetNSP(true);
                Cellule(2, r).clear();
                return true;
            }
            if (!texte.contains(QLatin1Char('/')) && texte.size() >= 5) {
                texte.insert(2, QLatin1Char('/'));
                texte.insert(5, QLatin1Char('/'));
            }
        } else if (dynamic_cast<TvultarHeure*>(q)) {
            if (!texte.contains(QLatin1Char(':')) && texte.size() == 6) {
                texte.insert(2, QLatin1Char(':'));
                texte.insert(5, QLatin1Char(':'));
            }
        }
        QString refus;
        if (MetReponseSaisie(*q, texte, refus) == TVerdictSaisie::Accepte) {
            Cellule(2, r) = q->GetAsString();
            return true;
        }
        Refus = refus;
        Beep();
        return false;
    } catch (const std::exception&) {
        Beep();
        return false;
    }
}

void TReglesSaisieRapide::Affiche()
{
    if (OnAffiche)
        OnAffiche();
}

void TReglesSaisieRapide::Avance()
{
    if (Question > NbQuestions()) {
        FinIndividu();
        return;
    }
    const qint32 r = Ligne;
    if (r + 1 < NbLignes() && !Cellule(1, r).trimmed().isEmpty() &&
        QuestionDeLigne(r + 1) == QuestionDeLigne(r)) {
        if (Valide(r)) {
            Ligne = r + 1;
            LQuestion.append(r + 1);
        }
        return;
    }
    if (!Valide(r))
        return;
    SuitRouteCellules();
    // Computed questions, and those the program fills, are passed: no row
    // waits for keys it would drop.
    Question = PasseNonTapees(Suivante(Question, FRetoursEcrans));
    if (Question > NbQuestions()) {
        FinIndividu();
        return;
    }
    Ligne = PremiereLigne(Question);
    LQuestion.append(Ligne);
    Affiche();
}

qint32 TReglesSaisieRapide::Suivante(qint32 q, std::set<qint32>& Retours)
{
    // The questionnaire's routing, as in the other entry modes: the jumps of
    // the question and its answers, then the conditional lines of the
    // question reached. A question's own jumps alone would ask questions
    // those lines pass over, and store their answers.
    try {
        return FParam.QSuivante(q, Retours);
    } catch (const std::exception&) {
        return q + 1;
    }
}

void TReglesSaisieRapide::Recule()
{
    if (LQuestion.size() < 2)
        LQuestion.append(LQuestion.isEmpty() ? 0 : LQuestion.first());
    Valide(Ligne);
    SuitRouteCellules();
    LQuestion.removeLast();
    Ligne = LQuestion.last();
    Question = QuestionDeLigne(Ligne);
    Affiche();
}

void TReglesSaisieRapide::RejoueChemin()
{
    LQuestion.clear();
    // The path rebuilt stops where it would go back: no screen's way back
    // is taken here.
    std::set<qint32> retours;
    qint32 q = 1;
    while (q >= 1 && q < Question && q <= NbQuestions()) {
        TVultarQuestion* question = FParam.GetQuestion(q);
        if (PrendReponseTapee(question)) {
            const qint32 premiere = PremiereLigne(q);
            if (LQuestion.isEmpty() || LQuestion.last() != premiere)
                LQuestion.append(premiere);
            // The filled slots of a multiple answer were forward moves too.
            for (qint32 i = premiere + 1; i < NbLignes() && QuestionDeLigne(i) == q; ++i)
                if (!Cellule(1, i - 1).trimmed().isEmpty())
                    LQuestion.append(i);
        }
        const qint32 suivante = Suivante(q, retours);
        if (suivante <= q)
            break;
        q = suivante;
    }
    const qint32 premiere = PremiereLigne(QuestionDeLigne(Ligne));
    if (LQuestion.isEmpty() || LQuestion.last() != premiere)
        LQuestion.append(premiere);
    if (LQuestion.last() != Ligne)
        LQuestion.append(Ligne);
}

void TReglesSaisieRapide::PageHaut()
{
    if (!Valide(Ligne))
        return;
    SuitRouteCellules();
    FRetoursEcrans.clear();
    DebutIndividu();
    Affiche();
}

void TReglesSaisieRapide::PageBas()
{
    if (!Valide(Ligne))
        return;
    SuitRouteCellules();
    // The last row the operator types in.
    Question = NbQuestions();
    while (Question > 1 && !PrendReponseTapee(FParam.GetQuestion(Question)))
        --Question;
    Ligne = PremiereLigne(Question);
    while (Ligne + 1 < NbLignes() && QuestionDeLigne(Ligne + 1) == Question)
        ++Ligne;
    RejoueChemin();
    Affiche();
}

bool TReglesSaisieRapide::Ajoute()
{
    try {
        const qint32 n = StockeIndividu(FSaisie, IndividuRepris, Reprise);
        if (PremierEnregistre == 0)
            PremierEnregistre = n;
        return true;
    } catch (const ECleDejaPrise& e) {
        ShowMessageBox(e.Message(), kSaisieRapideCaption, MB_OK);
        RetourneALaCle(e.Detenteur());
    } catch (const Exception& e) {
        ShowMessageBox(e.Message(), kSaisieRapideCaption, MB_OK);
    }
    return false;
}

bool TReglesSaisieRapide::RetourneALaCle(const TDetenteurCle& Detenteur)
{
    if (!RefusDuFichier(Detenteur, FSaisie))
        return false;
    const qint32 ligne = PremiereLigne(Detenteur.Question);
    if (ligne < 0)
        return false;
    // The row of the number, the free one in it: the form selects it as
    // the editor comes to the row, so that Enter takes it.
    Question = Detenteur.Question;
    Ligne = ligne;
    if (Detenteur.Libre > 0)
        Cellule(1, ligne) = QString::number(Detenteur.Libre);
    RejoueChemin();
    FRetourCle = true;
    Affiche();
    return true;
}

void TReglesSaisieRapide::FinIndividu()
{
    // The same end as the main window's: the route the answers take decides
    // what is not concerned and what was left unanswered, whatever rows the
    // operator went through to get here. It is settled before the operator
    // is asked, so that the grid shows what would be stored.
    SuitRouteCellules(true);
    if (OnGrille)
        OnGrille();
    if (Confirmation && ShowMessageBox(QStringLiteral("Voulez-vous sauvegarder l'individu courant ?"),
                                       kSaisieRapideCaption, MB_YESNO) == IDNO) {
        Question = NbQuestions();
        return;
    }
    FRetourCle = false;
    if (!Ajoute()) {
        // The respondent stays on screen so that the operator can try again
        // (on its number's row when the number was refused).
        if (!FRetourCle)
            Question = NbQuestions();
        return;
    }
    Question = 1;
    LQuestion.clear();
    FRetoursEcrans.clear();
    if (OnEnregistre)
        OnEnregistre();
    FParam.RAZTotal();
    FCellulesEcartees.clear();
    for (auto& ligne : FCellules) {
        ligne[1].clear();
        ligne[2].clear();
    }
    DebutIndividu();
    Affiche();
}

void TReglesSaisieRapide::SuitRouteCellules(bool Termine)
{
    if (Termine)
        TermineRoute(FParam);
    else
        SuitRoute(FParam);
    // The rows of each question follow one another.
    for (qint32 premiere = 0, fin = 0; premiere < NbLignes(); premiere = fin) {
        const qint32 q = QuestionDeLigne(premiere);
        fin = premiere;
        while (fin < NbLignes() && QuestionDeLigne(fin) == q)
            ++fin;
        TVultarQuestion* question = FParam.GetQuestion(q);
        if (question == nullptr)
            continue;
        const bool hors = FParam.HorsRoute(q);
        bool remplies = false;
        for (qint32 l = premiere; l < fin; ++l)
            remplies = remplies || !Cellule(1, l).isEmpty() || !Cellule(2, l).isEmpty();
        if (hors && remplies) {
            // Typed while off the route too: what shows is what is kept.
            QVector<QPair<QString, QString>> gardees;
            for (qint32 l = premiere; l < fin; ++l) {
                gardees.append({Cellule(1, l), Cellule(2, l)});
                Cellule(1, l).clear();
                Cellule(2, l).clear();
            }
            FCellulesEcartees.insert(q, gardees);
        } else if (!hors && FCellulesEcartees.contains(q)) {
            // The cells come back with the answer; an answer the
            // questionnaire no longer holds leaves them empty.
            const QVector<QPair<QString, QString>> gardees = FCellulesEcartees.take(q);
            for (qint32 l = premiere;
                 !remplies && !question->Nc() && l < fin && l - premiere < gardees.size(); ++l) {
                Cellule(1, l) = gardees[l - premiere].first;
                Cellule(2, l) = gardees[l - premiere].second;
            }
        }
        // A computed question shows the value the route gives it.
        if (Termine && !hors)
            if (auto* calcul = dynamic_cast<TvultarCalcul*>(question))
                Cellule(2, premiere) = calcul->GetAsString();
    }
}

void TReglesSaisieRapide::MontreCalculsStockes()
{
    for (qint32 q = 1; q <= NbQuestions(); ++q) {
        auto* calcul = dynamic_cast<TvultarCalcul*>(FParam.GetQuestion(q));
        if (calcul == nullptr)
            continue;
        if (!calcul->Nc() && !calcul->MomentPris())
            CalculeEtSignale(FParam, q);
        Cellule(2, PremiereLigne(q)) = calcul->Nc() ? QString() : calcul->GetAsString();
    }
}

bool TReglesSaisieRapide::PeutFermer()
{
    // Nothing typed yet: the respondent has not begun.
    if (Question <= FQuestionDebut)
        return true;
    // The operator is asked about what would be stored.
    SuitRouteCellules();
    MontreCalculsStockes();
    if (OnGrille)
        OnGrille();
    // The question says what "Non" does: the operator would not guess that
    // the answers go on in the main window.
    const QString question =
        QStringLiteral("Voulez-vous sauvegarder l'individu courant ?\r\n\r\nOui : il est enregistré.\r\n") +
        (ReponsesReprises ? QStringLiteral("Non : ses réponses sont reprises dans la fenêtre principale, qui "
                                           "continue l'individu.")
                          : QStringLiteral("Non : l'individu est abandonné."));
    if (Confirmation && ShowMessageBox(question, kSaisieRapideCaption, MB_YESNO) == IDNO)
        return true;
    return Ajoute();
}

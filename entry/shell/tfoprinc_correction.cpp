// Correction of stored respondents in the main window: the commands of the
// "Correction" tab, the moves that replace the entry loop's while
// correction is on, and the write-back over the respondent's own record.
#include "entry/shell/tfoprinc.h"

#include "base/textfunctions.h"
#include "entry/options/calculsignale.h"
#include "entry/options/rejoueroute.h"
#include "entry/options/tbouclelongue.h"
#include "entry/options/tindividucorrige.h"
#include "entry/options/tvultardekrapport.h"
#include "entry/shell/lecturecorrection.h"
#include "entry/shell/tchangedonnee.h"
#include "entry/shell/tchoixindi.h"
#include "entry/shell/tcorrectionconditionnelle.h"
#include "entry/shell/tcorrectionmulti.h"
#include "entry/shell/tcorrectiontableur.h"
#include "entry/shell/tcorrigequestion.h"
#include "platform/applicationcontrol.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tclesfichier.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"

#include <algorithm>
#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <vector>

namespace {

const QString kCaptionCorrection = QStringLiteral("Saisie pour Vultar 7");
const QString kEnregistrerModifications = QStringLiteral("Enregistrer les modifications ?");

class SablierCorrection
{
public:
    SablierCorrection() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~SablierCorrection() { QGuiApplication::restoreOverrideCursor(); }
    SablierCorrection(const SablierCorrection&) = delete;
    SablierCorrection& operator=(const SablierCorrection&) = delete;
};

// The numbers heading the entries, those that are integers, ascending.
QList<qint32> NumerosCorrection(const QStringList& entrees)
{
    QList<qint32> numeros;
    for (const QString& entree : entrees) {
        const qint32 n = lecturecorrection::NumeroEntree(entree);
        if (n >= 0)
            numeros << n;
    }
    std::sort(numeros.begin(), numeros.end());
    return numeros;
}

} // namespace

void TFoPrinc::ConnecteCorrection()
{
    const auto relie = [this](const char* nom, void (TFoPrinc::*handler)()) {
        connect(Action(QString::fromLatin1(nom)), &QAction::triggered, this,
                Garde([this, handler] { (this->*handler)(); }));
    };
    relie("Corrigerunindividus1", &TFoPrinc::Corrigerunindividus1Click);
    relie("Corrigerungroupedequestionsundindividu1", &TFoPrinc::Corrigerungroupedequestionsundindividu1Click);
    relie("Corrigerunquestion1", &TFoPrinc::Corrigerunquestion1Click);
    relie("Correctionconditionnelles1", &TFoPrinc::Correctionconditionnelles1Click);
    relie("Correctiontableur1", &TFoPrinc::Correctiontableur1Click);
    relie("Arrterlacorrection1", &TFoPrinc::Arrterlacorrection1Click);
    relie("Changerlefichierdedonnes1", &TFoPrinc::Changerlefichierdedonnes1Click);
    Action(QStringLiteral("Arrterlacorrection1"))->setEnabled(false);
}

void TFoPrinc::SetCorrection(bool Value)
{
    if (Value == FCorrection)
        return;
    Action(QStringLiteral("Arrterlacorrection1"))->setEnabled(Value);
    FCorrection = Value;
    RetoursEcrans.clear();
}

void TFoPrinc::PointeRapportsCorrection(qint32 n)
{
    if (!LesRapports)
        return;
    try {
        // Notes held for no stored respondent belong to a new respondent
        // whose answers the correction replaces; written, they would land
        // over the last stored respondent's notes.
        if (LesRapports->Individu() < 1)
            LesRapports->ChargeIndividu(n);
        else
            LesRapports->SetIndividu(n);
    } catch (const Exception& e) {
        ShowMessageBox(e.Message(), kCaptionCorrection, MB_OK);
    }
}

void TFoPrinc::ChargeIndividuCorrection(qint32 n, bool Rapports)
{
    // Each respondent corrected is a walk of its own.
    RetoursEcrans.clear();
    FSaisie->SetReadOnly(true);
    FSaisie->SetOuvert(true);
    // The file opens on no respondent, so the read happens even when n was
    // the last one read.
    FSaisie->SetIndividu(0);
    FSaisie->SetIndividu(n);
    CommenceCorrection(n);
    FSaisie->SetOuvert(false);
    FSaisie->SetReadOnly(false);
    if (Rapports)
        PointeRapportsCorrection(n);
}

void TFoPrinc::CommenceCorrection(qint32 n)
{
    if (!FCorrige)
        FCorrige = std::make_unique<TIndividuCorrige>();
    FCorrige->Commence(*FParam, n);
}

bool TFoPrinc::EcritCorrection(const std::function<void()>& Suite)
{
    try {
        // Stored by the corrected route, as entry stores: off it not
        // concerned, on it left empty not answered, computed on it; every
        // cell the correction did not change keeps the record's bytes.
        TIndividuCorrige::ExigeLecture(FCorrige.get(), FIndiv);
        FSaisie->SetReadOnly(false);
        FCorrige->Stocke(*FParam, *FSaisie, [this](const QString& texte, quint16 boutons) {
            return LeMessageParle(texte, kCaptionCorrection, boutons);
        });
        return true;
    } catch (const ECleDejaPrise& e) {
        // Refused for its number, nothing written: back on it, the free one
        // offered, for Enter to take it and write the respondent again.
        LeMessageParle(e.Message(), kCaptionCorrection, MB_OK);
        if (RetourneALaCle(e.Detenteur()))
            FSuiteCleRefusee = Suite;
    } catch (const Exception& e) {
        LeMessageParle(e.Message(), kCaptionCorrection, MB_OK);
    } catch (const std::exception& e) {
        LeMessageParle(QString::fromUtf8(e.what()), kCaptionCorrection, MB_OK);
    }
    return false;
}

void TFoPrinc::ListeQuestionsACorriger()
{
    bool dansTableau = false;
    const qint32 n = FParam->NBChamps();
    for (qint32 i = 1; i <= n; ++i) {
        TVultarQuestion* q = FParam->GetQuestion(i);
        if (q == nullptr)
            continue;
        if (q->TypeTableau == 1) {
            // A table shown beside the previous one is corrected with it.
            const qint32 index =
                FLaListeDeNode ? FLaListeDeNode->IndexOfNoVulQuestion(NoQuestionDocument(i), nullptr) : -1;
            const TObjetDV* avant = index > 0 ? FLaListeDeNode->GetObjetDV(index - 1) : nullptr;
            if (!DebutTableauJuxtapose(avant))
                ListeQC << i;
            dansTableau = true;
        } else if (q->TypeTableau == 2) {
            dansTableau = false;
        } else if (!dansTableau && dynamic_cast<TvultarCalcul*>(q) == nullptr &&
                   !lecturecorrection::EstTexteLie(q)) {
            ListeQC << i;
        }
    }
}

void TFoPrinc::BanniereCorrection()
{
    const qint32 i = qint32(ListQ.indexOf(FQuestion));
    TitreTheme = i >= 0 && i < ListQTheme.size() ? ListQTheme[i] : QString();
    if (!TitreTheme.isEmpty())
        AfficheBanniereTheme(TitreTheme);
    else
        PanelTheme->hide();
}

namespace {

// The commands act only on a file holding respondents.
bool IndividusCorrection(TvultarSaisie& saisie, TFoPrinc& f)
{
    if (saisie.NombreIndividu() > 0)
        return true;
    f.LeMessageParle(QStringLiteral("Il n'y a pas d'individu enregistré"), kCaptionCorrection, MB_OK);
    return false;
}

} // namespace

void TFoPrinc::Corrigerunindividus1Click()
{
    if (!IndividusCorrection(*FSaisie, *this))
        return;
    TChoixIndi choix(this);
    choix.setWindowTitle(QStringLiteral("Correction d'un individu"));
    const qint32 n = choix.Execute(FLeFichier);
    if (n <= 0)
        return;
    ChargeIndividuCorrection(n, true);
    FQuestion = 1;
    ListeQC.clear();
    ListeIC.clear();
    ListeIC << n;
    FIndiv = n;
    ListeQuestionsACorriger();
    SetCorrection(true);
    AfficheQ();
}

void TFoPrinc::Corrigerungroupedequestionsundindividu1Click()
{
    if (!IndividusCorrection(*FSaisie, *this))
        return;
    TCorrectionmulti groupe(this);
    if (!groupe.Execute(FLeFichier))
        return;
    ListeQC.clear();
    ListeIC.clear();
    SetCorrection(true);
    ListeIC = NumerosCorrection(groupe.TSL2);
    ListeQC = NumerosCorrection(groupe.TSL4);
    if (ListeIC.isEmpty() || ListeQC.isEmpty()) {
        SetCorrection(false);
        FSaisie->NombreIndividu();
        PremQuest();
        return;
    }
    FIndiv = ListeIC.first();
    ChargeIndividuCorrection(FIndiv, true);
    FQuestion = PremiereCorrigee();
    AfficheQ();
}

void TFoPrinc::Corrigerunquestion1Click()
{
    if (!IndividusCorrection(*FSaisie, *this))
        return;
    TCorrigeQuestion choix(this);
    if (!choix.Execute(FParam.get()))
        return;
    ListeQC.clear();
    ListeIC.clear();
    SetCorrection(true);
    FIndiv = 1;
    for (qint32 r = 1; r <= FSaisie->NbIndividus(); ++r)
        ListeIC << r;
    ListeQuestionsACorriger();
    // The dialog lists every question but the linked texts; a linked text
    // follows the question before it.
    qint32 ligne = 0;
    bool precedenteRetiree = false;
    for (qint32 i = 1; i <= FParam->NBChamps(); ++i) {
        TVultarQuestion* q = FParam->GetQuestion(i);
        bool retiree;
        if (lecturecorrection::EstTexteLie(q)) {
            retiree = precedenteRetiree;
        } else {
            const QListWidgetItem* entree = choix.ListBox1->item(ligne++);
            retiree = entree == nullptr || !entree->isSelected();
        }
        if (retiree)
            ListeQC.removeAll(i);
        precedenteRetiree = retiree;
    }
    if (ListeQC.isEmpty()) {
        SetCorrection(false);
        FSaisie->NombreIndividu();
        PremQuest();
        return;
    }
    ChargeIndividuCorrection(1, true);
    FQuestion = PremiereCorrigee();
    AfficheQ();
}

void TFoPrinc::Correctionconditionnelles1Click()
{
    if (!IndividusCorrection(*FSaisie, *this))
        return;
    TCorrectionConditionnelle choix(this);
    if (!choix.Execute(FLeFichier))
        return;
    const qint32 ecran = choix.ComboBox1->currentIndex() + 1;
    const QString valeur = choix.Valeur();
    SetCorrection(true);
    ListeQC.clear();
    ListeIC.clear();
    FSaisie->SetReadOnly(true);
    FSaisie->SetOuvert(true);
    ListeQuestionsACorriger();
    TBoucleLongue boucle(FSaisie->NbIndividus());
    for (qint32 r = 1; r <= FSaisie->NbIndividus(); ++r) {
        boucle.Avance(r);
        FSaisie->SetIndividu(r);
        TVultarQuestion* q = FParam->GetQuestionLien(ecran);
        if (q != nullptr && q->GetAsString() == valeur)
            ListeIC << r;
    }
    if (ListeQC.isEmpty() || ListeIC.isEmpty()) {
        // Left open read-only, the file would refuse the next respondent's
        // store.
        FSaisie->SetOuvert(false);
        FSaisie->SetReadOnly(false);
        FParam->RAZTotal();
        SetCorrection(false);
        FSaisie->NombreIndividu();
        PremQuest();
        return;
    }
    FIndiv = ListeIC.first();
    FSaisie->SetIndividu(0);
    FSaisie->SetIndividu(FIndiv);
    CommenceCorrection(FIndiv);
    FSaisie->SetOuvert(false);
    FSaisie->SetReadOnly(false);
    PointeRapportsCorrection(FIndiv);
    FQuestion = PremiereCorrigee();
    AfficheQ();
}

void TFoPrinc::Correctiontableur1Click()
{
    if (!IndividusCorrection(*FSaisie, *this))
        return;
    if (LeMessageParle(
            QStringLiteral("Attention, vous allez entrer en correction mode tableur. \r\nLes "
                           "modifications que vous ferez seront immédiatement \r\nprises en compte. Il "
                           "ne vous sera pas possible de les  \r\nannuler autrement qu'en resaisissant "
                           "les bonnes valeurs.\r\n\r\nVoulez-vous continuer ?"),
            kCaptionCorrection, MB_YESNO) == IDNO)
        return;
    FSaisie->SetOuvert(false);
    TCorrectionTableur tableur(this);
    if (tableur.Execute(FSaisie->NomComplet(), RichEditTitre, FLaListeDeNode.get(), FParam.get()))
        FSaisie->SetOuvert(true);
    // Entry itself keeps the file closed between stores.
    FSaisie->SetOuvert(false);
    FSaisie->NombreIndividu();
}

void TFoPrinc::Arrterlacorrection1Click()
{
    if (!FCorrection)
        return;
    const bool ecrire = LeMessageParle(kEnregistrerModifications, kCaptionCorrection, MB_YESNO) == IDYES;
    if (ecrire && !EcritCorrection([this] { FinArretCorrection(true); }))
        return;
    FinArretCorrection(ecrire);
}

void TFoPrinc::FinArretCorrection(bool Ecrite)
{
    if (Ecrite) {
        PointeRapportsCorrection(FIndiv);
        if (!CreeRapportFin(FIndiv).isEmpty())
            OuvreRapportFin();
        ImprimeFicheFin(FIndiv);
    }
    // The next respondent starts with no notes; notes of the corrected one
    // not confirmed are dropped with its answers.
    if (LesRapports)
        LesRapports->ChargeIndividu(0);
    SetCorrection(false);
    FParam->RAZTotal();
    FQuestion = 0;
    ListQ.clear();
    // The count shown for the new respondent is the file's.
    FSaisie->NombreIndividu();
    PremQuest();
    Memo1->clear();
    Edit1->clear();
}

qint32 TFoPrinc::PremiereCorrigee()
{
    if (ListeQC.isEmpty())
        return 1;
    // The route of the answers as read: a listed question it does not pass
    // has nothing to correct.
    SuitRoute(*FParam);
    for (qint32 q : ListeQC)
        if (!FParam->HorsRoute(q))
            return q;
    return ListeQC.first();
}

void TFoPrinc::CorrectionPrem()
{
    if (FQuestion >= 1) {
        if (!ChangeDeQuestion(false))
            return;
        JoueSonOK();
    }
    // The stored answers replace those not yet written back.
    ChargeIndividuCorrection(FIndiv, false);
    FQuestion = PremiereCorrigee();
    BanniereCorrection();
    AfficheQ();
}

void TFoPrinc::CorrectionPrec()
{
    if (FQuestion == 1)
        return;
    if (!ChangeDeQuestion(false))
        return;
    JoueSonOK();
    // The listed question before this one on the respondent's route.
    const qint32 k = qint32(ListeQC.indexOf(FQuestion));
    qint32 precedente = -1;
    for (qint32 i = k - 1; i >= 0 && precedente < 0; --i)
        if (!FParam->HorsRoute(ListeQC[i]))
            precedente = ListeQC[i];
    if (!ListeQC.isEmpty())
        FQuestion = precedente >= 0 ? precedente : PremiereCorrigee();
    BanniereCorrection();
    AfficheQ();
}

void TFoPrinc::CorrectionSuiv()
{
    if (!ChangeDeQuestion(true))
        return;
    JoueSonOK();
    // The number a refused store offered, taken: the respondent is written
    // again at once, the operator having already said to store it.
    if (FCleRefusee > 0) {
        const qint32 cle = FCleRefusee;
        const std::function<void()> suite = std::move(FSuiteCleRefusee);
        OublieCleRefusee();
        if (cle == FQuestion && suite) {
            if (EcritCorrection(suite))
                suite();
            return;
        }
    }
    SablierCorrection sablier;
    qint32 a;
    if (Tableau) {
        a = QuestionSuivanteSiTableauxJuxtaposes;
        QuestionPrecedanteSiTableauxJuxtaposes = a;
    } else {
        if (dynamic_cast<TvultarCalcul*>(FParam->GetQuestion(FQuestion)) != nullptr)
            CalculeEtSignale(*FParam, FQuestion, MP1);
        a = FParam->QSuivante(FQuestion, RetoursEcrans);
    }
    const qint32 derniere = ListeQC.isEmpty() ? 0 : ListeQC.last();
    if (a > derniere) {
        // Computed questions that follow the last listed one would otherwise
        // be stored with the values of the answers before correction.
        while (a <= FParam->NBChamps() && dynamic_cast<TvultarCalcul*>(FParam->GetQuestion(a)) != nullptr) {
            CalculeEtSignale(*FParam, a, MP1);
            a = FParam->QSuivante(a);
        }
        EnregistrerCorrection();
        return;
    }
    if (ListeQC.contains(a)) {
        FQuestion = a;
    } else {
        // The first listed question at or after the routing target that the
        // corrected route passes; the computed questions passed on the way
        // are computed. When the route passes none, the respondent is done.
        while (FQuestion < a) {
            if (dynamic_cast<TvultarCalcul*>(FParam->GetQuestion(a)) != nullptr) {
                CalculeEtSignale(*FParam, a, MP1);
                a = FParam->QSuivante(a);
                if (a > derniere) {
                    EnregistrerCorrection();
                    return;
                }
                continue;
            }
            const auto suivante = std::find_if(ListeQC.cbegin(), ListeQC.cend(), [this](qint32 q) {
                return q > FQuestion && !FParam->HorsRoute(q);
            });
            if (suivante == ListeQC.cend()) {
                EnregistrerCorrection();
                return;
            }
            FQuestion = *suivante;
        }
    }
    BanniereCorrection();
    AfficheQ();
}

void TFoPrinc::CorrectionDern()
{
    if (ListeQC.isEmpty())
        return;
    FQuestion = ListeQC.last();
    AjouteQuestion(FQuestion);
    AfficheQ();
}

void TFoPrinc::EnregistrerCorrection()
{
    if (LeMessageParle(kEnregistrerModifications, kCaptionCorrection, MB_YESNO) == IDNO)
        return;
    if (!EcritCorrection([this] { SuiteCorrectionEcrite(); }))
        return;
    SuiteCorrectionEcrite();
}

void TFoPrinc::SuiteCorrectionEcrite()
{
    if (!CreeRapportFin(FIndiv).isEmpty())
        OuvreRapportFin();
    ImprimeFicheFin(FIndiv);
    if (FQuitterMtn) {
        // Ending at once would drop the findings of the corrected respondent.
        PointeRapportsCorrection(0);
        ApplicationControl::Current().Halt();
    }
    const qint32 k = qint32(ListeIC.indexOf(FIndiv));
    if (k >= 0 && k + 1 < ListeIC.size()) {
        FIndiv = ListeIC[k + 1];
        ChargeIndividuCorrection(FIndiv, true);
        FQuestion = PremiereCorrigee();
        AfficheQ();
        return;
    }
    FSaisie->SetOuvert(true);
    FSaisie->SetIndividu(0);
    FSaisie->SetOuvert(false);
    PointeRapportsCorrection(0);
    SetCorrection(false);
    FParam->RAZTotal();
    FQuestion = 0;
    ListQ.clear();
    // The count shown for the new respondent is the file's.
    FSaisie->NombreIndividu();
    PremQuest();
    if (!GetParametreLigneCommande(QStringLiteral("FIND")).isEmpty()) {
        SortieDirecte = true;
        close();
    }
}

void TFoPrinc::Changerlefichierdedonnes1Click()
{
    TChangeDonnee choix(this);
    if (!choix.Execute(FParam->Nom() + QStringLiteral(".P")))
        return;
    FSaisie->SetOuvert(false);
    const QString code = choix.Edit1->text();
    if (code.isEmpty())
        return;
    FSaisie->SetExtension(code);
    if (!FileExists(FSaisie->NomComplet()))
        FSaisie->Fabrique();
    FLeFichier = ChangeFileExt(FLeFichier, QLatin1Char('.') + code);
    setWindowTitle(QStringLiteral("Saisie du fichier : %1").arg(FLeFichier));
    FParam->RAZTotal();
    // The respondent taken up again was the other file's: no store goes
    // over its number in this one. Its point stays with its own file.
    FIndiReprise = -1;
    FReprise.reset();
    FPointReprise.ChangeFichierDonnees(FLeFichier);
    FQuestion = 0;
    ListQ.clear();
    PremQuest();
}

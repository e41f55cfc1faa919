// The kinds of server action of a command element, and the command and
// send-mail elements: goldens written by hand, older and cut payloads, the
// renumbering and the page fragments.
#include "base/streamio.h"
#include "documentelements.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "support/renumerotationessai.h"
#include "survey/elements/actionscommande.h"
#include "survey/elements/elementscommande.h"
#include "survey/elements/tldv_action.h"
#include "survey/model/blocsobjetdv.h"
#include "survey/model/fakedocumentdv.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"

#include <functional>

namespace {

// A planner whose interval names four questions of the document; it lets
// them go as the document's elements do.
class TPlanningEssai : public TQuestionPage, public IPlageHorairePlanning
{
public:
    DECLARE_CLASS_NAME(TPlanningEssai, TQuestionPage)
    using TQuestionPage::TQuestionPage;
    // FHoraire is read by position: slots 0 and 1 serve the date accessors, 2 and 3 the hour
    // accessors. A test that fills the array must keep this order.
    TObjetDV* HoraireDebDateObj() const override { return FHoraire[0]; }
    TObjetDV* HoraireFinDateObj() const override { return FHoraire[1]; }
    TObjetDV* HoraireDebHeureObj() const override { return FHoraire[2]; }
    TObjetDV* HoraireFinHeureObj() const override { return FHoraire[3]; }
    // The base class handles the notice first, then each slot takes the result of the helper,
    // which is null for a deleted question and the new element after a change of type. Without
    // this the planner would itself keep pointers to freed elements and hand them on through its
    // accessors.
    void Actualise(TInfoObjetDV& IODV) override
    {
        TQuestionPage::Actualise(IODV);
        for (TObjetDV*& o : FHoraire)
            if (IODV.TypeModifOriginal() == TTMajQuestionnaire::ttmDelete)
                o = EffaceReferenceObjet(o, IODV);
            else if (IODV.TypeModifOriginal() == TTMajQuestionnaire::ttmChangeType)
                o = RemplaceReferenceObjet(o, IODV);
    }
    // Slots start null and are filled by the test; the planner does not own the questions they
    // point to.
    TObjetDV* FHoraire[4] = {};
};

class ActionsCommande : public ::testing::Test
{
protected:
    // Tests create elements and actions from their class names, and reading an action list back
    // does so too, so registration comes before anything else.
    void SetUp() override
    {
        RegisterElementsPage();
        RegisterObjetDV<TPlanningEssai>();
        RegistreClassesActionsDV();
    }
};

// Gives the bytes of one action alone, without what a TLDV_Action list writes around its items.
QByteArray Charge(TDV_Action& action)
{
    TMemoryStream flux;
    action.SaveStream(flux);
    return flux.Data();
}

// Reads into an action that already exists, so fields absent from the bytes can be seen to keep
// the values they had.
void LitCharge(TDV_Action& action, const QByteArray& octets)
{
    TMemoryStream flux(octets);
    action.LoadStream(flux);
}

// A notice of an insertion (positive shift) or a deletion of questions.
void NoticeQuestions(TInfoObjetDV& info, qint32 apartirDe, qint32 decalage)
{
    // The notice does not own its renumbering: it outlives the notice.
    static TRenumerotationQuestions renumerotation;
    // The static object is shared by all calls: a second notice replaces the renumbering that an
    // earlier one still points to, so use one notice at a time.
    renumerotation = RenumerotationDecalee(apartirDe, decalage);
    info.SetTypeModif(decalage > 0 ? TTMajQuestionnaire::ttmInsert : TTMajQuestionnaire::ttmDelete);
    // Receivers may look at the original kind instead of the current one, as TPlanningEssai does,
    // so both have to agree.
    info.SetTypeModifOriginal(info.TypeModif());
    info.SetRenumerotation(&renumerotation);
    info.SetNbQuest(50);
}

// Page notices carry no question renumbering, only the page that was added or deleted.
void NoticePage(TInfoObjetDV& info, TTMajQuestionnaire genre, qint32 page)
{
    info.SetTypeModif(genre);
    info.SetTypeModifOriginal(genre);
    info.SetModifPage(page);
}

// Creates the element through the class registry, by name and without a document, then hands its
// ownership over under the concrete type. T must be registered. The index is set by hand because
// no document numbers the element, and the page fragments use it in their field names.
template <class T> std::unique_ptr<T> Commande(int index)
{
    auto e = ClassesObjetsDV().Create(T::StaticClassName(), nullptr, QString());
    auto* brut = dynamic_cast<T*>(e.release());
    brut->SetAbsoluteIndex(index);
    return std::unique_ptr<T>(brut);
}

// Has the element write into a list holding a single page, number 0, and returns the lines of that
// page's body. An element that writes nothing gives an empty list.
QStringList CorpsPage(TObjetDV& element)
{
    TLDVPageHTML pages;
    pages.Add(std::make_unique<TDVPageHTML>());
    int index = element.AbsoluteIndex();
    element.GetHTML2(nullptr, &pages, 0, nullptr, nullptr, false, index);
    return pages.GetItem(0)->CorpsHTML.ToQStringList();
}

} // namespace

TEST_F(ActionsCommande, DefaultPayloadsAreWrittenAndReadBackIdentically)
{
    struct Cas
    {
        const char* nom;
        std::function<std::unique_ptr<TDV_Action>()> cree;
        QByteArray attendu;
    };
    // Seven unset indexes of four bytes each make 28 bytes; two one-byte kinds and an empty text
    // of four bytes bring the payload to 34, the 22 in hexadecimal at its front.
    const QByteArray septFois = Hex("FFFFFFFF").repeated(7);
    const Cas cas[] = {
        {"install", [] { return CreateAction<TDV_ActInstallCGI>(nullptr); }, Hex("00000000 FFFFFFFF")},
        {"save page", [] { return CreateAction<TDV_ActSavePageHTML>(nullptr); },
         Hex("1C000000 01 00 00000000 00 00000000 00 00000000 00 FFFFFFFF 01 00 00 FFFFFFFF")},
        {"hours", [] { return CreateAction<TDV_ActCalculHoraire>(nullptr); },
         Hex("22000000") + septFois + Hex("01 01 00000000")},
        {"records to base", [] { return CreateAction<TDV_ActAddIndividus2Base>(nullptr); },
         Hex("0C000000 FFFFFFFF FFFFFFFF FFFFFFFF")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto action = c.cree();
        // Compared with bytes written by hand, so a changed default or field order is caught even
        // if reading and writing still agree with each other.
        EXPECT_TRUE(BytesEqual(c.attendu, Charge(*action)));
        auto relu = c.cree();
        // The golden is read into a second, fresh action, and writing that one must give the same
        // bytes.
        LitCharge(*relu, c.attendu);
        EXPECT_TRUE(BytesEqual(c.attendu, Charge(*relu)));
        // Nothing may be left over in the action's buffer once its payload has been read.
        EXPECT_EQ(relu->FluxTampon().Size(), 0);
    }
}

TEST_F(ActionsCommande, EveryKindSurvivesTheActionFileWithItsSettings)
{
    TLDV_Action liste(nullptr);
    // The font is checked before any setting, so these are the values a new export starts with.
    auto excel = CreateAction<TDV_ActExportExcel>(&liste);
    EXPECT_EQ(excel->Font.Name(), QStringLiteral("ARIAL"));
    EXPECT_EQ(excel->Font.Size(), 10);
    EXPECT_EQ(excel->Font.Color(), clBlue);
    // Settings are made before the action moves into the list, since the local pointer is empty
    // afterwards.
    excel->TitreLienHTML = QStringLiteral("Votre fichier");
    excel->IsLienHTML = true;
    auto recup = CreateAction<TDV_ActRecupFromBase>(&liste);
    recup->TableName = QStringLiteral("CLIENTS");
    recup->IsConcatenation = true;
    recup->Separateur = QStringLiteral(";");
    auto regroupe = CreateAction<TDV_ActRegroupe>(&liste);
    regroupe->SetNom(QStringLiteral("fusion"));
    auto recap = CreateAction<TDV_ActSaveRecap>(&liste);
    recap->StructureRecap.Add()->SetQuestionIdx(4);
    // The order gives the positions read further down: export 0, base retrieval 1, regrouping 2,
    // recap 3. The nine kinds added by name take 4 to 12, which makes 13 in all.
    liste.Add(std::move(excel));
    liste.Add(std::move(recup));
    liste.Add(std::move(regroupe));
    liste.Add(std::move(recap));
    for (const char* classe :
         {"TDV_ActInstallCGI", "TDV_ActAdd2Base", "TDV_ActAffectation", "TDV_ActSavePageHTML",
          "TDV_ActSaveFlotPageHTMLenPDF", "TDV_ActAddIndividusFromFile", "TDV_ActSendMailIndividus",
          "TDV_ActAddIndividus2Base", "TDV_ActCalculHoraire"})
        liste.Add(TDV_Action::CreateODVFromChaine(&liste, QLatin1String(classe)));

    TMemoryStream flux;
    liste.SaveToStream(flux);
    TLDV_Action relue(nullptr);
    // After writing, the stream stands at its end, so it has to be rewound before reading.
    flux.SetPosition(0);
    relue.LoadFromStream(flux);
    ASSERT_EQ(relue.Count(), 13);
    for (int i = 0; i < relue.Count(); ++i)
        EXPECT_EQ(relue.GetItem(i)->ClassName(), liste.GetItem(i)->ClassName()) << i;
    // Writing the list again and comparing all the bytes also covers settings that have no check
    // of their own below.
    TMemoryStream encore;
    relue.SaveToStream(encore);
    EXPECT_TRUE(BytesEqual(flux.Data(), encore.Data()));

    const auto* e = dynamic_cast<TDV_ActExportExcel*>(relue.GetItem(0));
    EXPECT_EQ(e->TitreLienHTML, QStringLiteral("Votre fichier"));
    // Only IsLienHTML was set above; the other two flags are true by default and must come back
    // so.
    EXPECT_TRUE(e->IsLienHTML && e->IsNomAleatoire && e->IsEnvoiMail);
    EXPECT_EQ(e->Font.Name(), QStringLiteral("ARIAL"));
    EXPECT_EQ(e->Font.Color(), clBlue);
    const auto* r = dynamic_cast<TDV_ActRecupFromBase*>(relue.GetItem(1));
    EXPECT_EQ(r->TableName, QStringLiteral("CLIENTS"));
    EXPECT_TRUE(r->IsConcatenation);
    EXPECT_EQ(r->Separateur, QStringLiteral(";"));
    EXPECT_EQ(dynamic_cast<TDV_ActRegroupe*>(relue.GetItem(2))->Nom(), QStringLiteral("fusion"));
    // QuestionIdxLu gives the index as it was read; no document is there to resolve it to a
    // question.
    EXPECT_EQ(dynamic_cast<TDV_ActSaveRecap*>(relue.GetItem(3))->StructureRecap.Items(0)->QuestionIdxLu(), 4);
    // The search accepts derived classes: the TDV_ActRecupFromBase at 1 is found before the plain
    // TDV_ActAdd2Base at 5.
    EXPECT_EQ(relue.IndexOfTypeClass<TDV_ActAdd2Base>(), 1);
}

TEST_F(ActionsCommande, OlderAndCutPayloadsKeepTheirDefaults)
{
    {
        SCOPED_TRACE("save page written before the PDF flag");
        auto a = CreateAction<TDV_ActSavePageHTML>(nullptr);
        // The length 16 is 22 bytes against 28 in the current form. The six missing bytes are two
        // flags and one index: IsPDF, IsNomPredefinitQuest and ChampQuest, which must show their
        // defaults.
        const QByteArray ancien = Hex("16000000 00 01 00000000 01 00000000 00 00000000 01 07000000 00");
        LitCharge(*a, ancien);
        EXPECT_FALSE(a->IsPDF);
        EXPECT_FALSE(a->IsNomPredefinitQuest());
        EXPECT_EQ(a->ChampQuest, -1);
        EXPECT_TRUE(a->IsNomPredefinit());
        EXPECT_TRUE(a->IsLienHTML());
        EXPECT_EQ(a->AffecterQuest, 7);
    }
    {
        SCOPED_TRACE("hours with its six integers only");
        auto a = CreateAction<TDV_ActCalculHoraire>(nullptr);
        // The length 18 is 24 bytes, six integers. The first is the planner, 3, and the last the
        // destination, 9; the four between them are the older interval indexes, so IndexAncien(3)
        // is the fifth integer, 8.
        LitCharge(*a, Hex("18000000 03000000 05000000 06000000 07000000 08000000 09000000"));
        EXPECT_EQ(a->WeeklyPlannerIdx, 3);
        EXPECT_EQ(a->IndexAncien(3), 8);
        EXPECT_EQ(a->CalculDestinationIdx, 9);
        EXPECT_EQ(a->CalculCalcMoisIdx, -1);
        EXPECT_EQ(a->TypeCalculConditionOk, TTypeCalculHoraire::tchPlageHoraire);
        EXPECT_EQ(a->TypeCalculConditionNOk, TTypeCalculHoraire::tchPlageHoraire);
        EXPECT_TRUE(a->ConditionCalcul.isEmpty());
        // Saving gives the full current form. The planner and destination keep 3 and 9, while the
        // four older interval indexes go out as FFFFFFFF instead of 5 to 8.
        EXPECT_TRUE(BytesEqual(Hex("22000000 03000000") + Hex("FFFFFFFF").repeated(4) +
                                   Hex("09000000 FFFFFFFF 01 01 00000000"),
                               Charge(*a)));
    }
    {
        SCOPED_TRACE("a framed size beyond the payload is damage");
        auto a = CreateAction<TDV_ActAddIndividus2Base>(nullptr);
        // The frame announces 64 bytes and four follow. This differs from a short frame with a
        // correct length, which is accepted.
        EXPECT_THROW(LitCharge(*a, Hex("40000000 01000000")), Exception);
    }
}

TEST_F(ActionsCommande, ExclusiveSettersSwitchTheOthersOff)
{
    // Three ways of naming the page exclude one another, and so do showing the page and offering
    // it as a link. Only a setter called with true clears the others.
    auto a = CreateAction<TDV_ActSavePageHTML>(nullptr);
    a->SetIsNomPredefinitQuest(true);
    EXPECT_FALSE(a->IsNomAleatoire());
    EXPECT_FALSE(a->IsNomPredefinit());
    a->SetIsNomAleatoire(false);
    EXPECT_TRUE(a->IsNomPredefinitQuest()) << "switching one off touches nothing else";
    a->SetIsLienHTML(true);
    EXPECT_FALSE(a->IsAfficherPage());
    a->SetIsAfficherPage(true);
    EXPECT_FALSE(a->IsLienHTML());
    // The PDF action keeps the same rule between its own naming flags, with the later call
    // winning.
    auto pdf = CreateAction<TDV_ActSaveFlotPageHTMLenPDF>(nullptr);
    pdf->SetIsNomAleatoire(true);
    pdf->SetIsNomPredefinitQuest(true);
    EXPECT_FALSE(pdf->IsNomAleatoire());
}

TEST_F(ActionsCommande, DescriptionsNameTheirSettings)
{
    TLDV_Action liste(nullptr);
    // Two plain actions come first so that the regrouping sits at index 2; its description shows
    // the position counted from 1, hence 3.
    liste.Add(CreateAction<TDV_Action>(&liste));
    liste.Add(CreateAction<TDV_Action>(&liste));
    liste.Add(CreateAction<TDV_ActRegroupe>(&liste));
    liste.Add(CreateAction<TDV_ActAffectation>(&liste));
    EXPECT_EQ(dynamic_cast<TDV_ActRegroupe*>(liste.GetItem(2))->Information(),
              QStringLiteral("Création de nouveaux individus à partir de regroupement 3"));
    EXPECT_EQ(dynamic_cast<TDV_ActAffectation*>(liste.GetItem(3))->Information(),
              QStringLiteral("Affectation de données "));
    auto base = CreateAction<TDV_ActAdd2Base>(nullptr);
    base->TableName = QStringLiteral("T1");
    // Only the file name of the path appears in the description, whereas the installation
    // directory below is shown in full.
    base->DataBaseName = QStringLiteral("C:\\Bases\\clients.mdb");
    EXPECT_EQ(base->Information(), QStringLiteral("Ajouter à la table T1 de la base clients.mdb "));
    auto install = CreateAction<TDV_ActInstallCGI>(nullptr);
    install->RepertoireEnquete = QStringLiteral("D:\\web");
    EXPECT_EQ(install->Information(), QStringLiteral("Installer l'enquête dans le répertoire : D:\\web"));
}

TEST_F(ActionsCommande, PageNumbersMoveOnlyAboveTheChangedPage)
{
    struct Cas
    {
        TTMajQuestionnaire genre;
        qint32 page, avant, apres;
    };
    // A number moves only if it is greater than the changed page. Adding page 4 takes 5 to 6,
    // adding page 5 leaves 5 alone, and deleting page 2 takes 5 to 4. The last row shows that the
    // unset value -1 stays put even for page 0.
    const Cas cas[] = {
        {TTMajQuestionnaire::ttmAddPage, 4, 5, 6},
        {TTMajQuestionnaire::ttmAddPage, 5, 5, 5},
        {TTMajQuestionnaire::ttmDeletePage, 2, 5, 4},
        {TTMajQuestionnaire::ttmAddPage, 0, -1, -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.page);
        TInfoObjetDV info(nullptr);
        NoticePage(info, c.genre, c.page);
        auto base = CreateAction<TDV_ActAdd2Base>(nullptr);
        // The page number is given together with its switch, so the notice meets an action that
        // really shows a page.
        base->ListeChampsIdent.IsAffichePage = true;
        base->ListeChampsIdent.AffichePage = c.avant;
        base->Actualise(info);
        auto pdf = CreateAction<TDV_ActSaveFlotPageHTMLenPDF>(nullptr);
        pdf->PageStart = c.avant;
        pdf->Actualise(info);
        // The row with -1 is checked on PageStart only; nothing is asserted about the base
        // action's page there.
        if (c.avant > 0) {
            EXPECT_EQ(base->ListeChampsIdent.AffichePage, c.apres);
        }
        EXPECT_EQ(pdf->PageStart, c.apres);
    }
}

TEST_F(ActionsCommande, QuestionReferencesFollowAnInsertion)
{
    TInfoObjetDV info(nullptr);
    // An insertion at 2 with a shift of one: the references 3, 4 and 5 used below become 4, 5 and
    // 6, while 1 lies before the insertion and stays.
    NoticeQuestions(info, 2, 1);
    // The references take different forms: a plain index in the installation, and numbers inside a
    // formula, a condition and a base name in brackets. In texts only the numbers change and the
    // rest is kept.
    auto install = CreateAction<TDV_ActInstallCGI>(nullptr);
    install->EnquQuest = 3;
    auto affectation = CreateAction<TDV_ActAffectation>(nullptr);
    auto formule = New<TActFormule>();
    formule->Formule = QStringLiteral("V3+S1");
    affectation->Formules.Add(std::move(formule));
    auto heures = CreateAction<TDV_ActCalculHoraire>(nullptr);
    heures->ConditionCalcul = QStringLiteral("Q4>Q1");
    auto base = CreateAction<TDV_ActAdd2Base>(nullptr);
    base->DataBaseName = QStringLiteral("[V5].mdb");
    for (TDV_Action* a :
         std::initializer_list<TDV_Action*>{install.get(), affectation.get(), heures.get(), base.get()})
        a->Actualise(info);
    EXPECT_EQ(install->EnquQuest, 4);
    EXPECT_EQ(affectation->Formules.Items(0)->Formule, QStringLiteral("V4+S1"));
    EXPECT_EQ(heures->ConditionCalcul, QStringLiteral("Q5>Q1"));
    EXPECT_EQ(base->DataBaseName, QStringLiteral("[V6].mdb"));
}

TEST_F(ActionsCommande, CommandWritesItsActionsIntoItsPage)
{
    auto cmd = Commande<TDVCommand>(17);
    // The block starts with the length 0A, ten, of the text ACTIONFILE that follows it. The whole
    // block of a command without actions is fixed here, byte for byte.
    EXPECT_TRUE(BytesEqual(Hex("0A000000") + "ACTIONFILE" + Hex("00000000 00000000 04000000 00000000"),
                           BlocPropre(*cmd)));
    EXPECT_TRUE(CorpsPage(*cmd).isEmpty());

    // A plain action takes position 0, so the file action stands at 1. The field name is built
    // from both numbers: CMD_17_Act_1 is action 1 of the command at index 17.
    cmd->LstActions().Add(CreateAction<TDV_Action>(&cmd->LstActions()));
    auto fichier = CreateAction<TDV_ActAddIndividusFromFile>(&cmd->LstActions());
    // The quotes in the label test the escaping: they must reach the page as &quot;.
    fichier->SetLibelle(QStringLiteral("Fichier \"CSV\""));
    cmd->LstActions().Add(std::move(fichier));
    EXPECT_EQ(CorpsPage(*cmd),
              (QStringList{QStringLiteral("<br>"), QStringLiteral("Fichier &quot;CSV&quot;"),
                           QStringLiteral("<br>"),
                           QStringLiteral("<input type=\"file\" name=\"CMD_17_Act_1\" size=\"60\">"),
                           QStringLiteral("<br>")}));

    // One hidden input per export offered as a link, named after its command.
    for (int index : {3, 8}) {
        // Running with two indexes shows that the number in the name follows the command and is
        // not fixed; the final 0 is the position of the export in its list.
        auto c = Commande<TDVCommand>(index);
        auto excel = CreateAction<TDV_ActExportExcel>(&c->LstActions());
        excel->IsLienHTML = true;
        c->LstActions().Add(std::move(excel));
        EXPECT_EQ(CorpsPage(*c),
                  QStringList{
                      QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"CMD_%1_0\" VALUE=\"LIEN\">").arg(index)});
    }
}

TEST_F(ActionsCommande, CommandCopiesItsActionsUnlessOnlyNotesAreCopied)
{
    auto source = Commande<TDVCommand>(1);
    source->LstActions().Add(CreateAction<TDV_ActInstallCGI>(&source->LstActions()));
    auto cible = Commande<TDVCommand>(2);
    // The target starts with another kind of action, so the class name tells whether its list was
    // kept or replaced.
    cible->LstActions().Add(CreateAction<TDV_ActSaveRecap>(&cible->LstActions()));
    cible->CopySource(*source, TTypeCopie::tcAttrNotes);
    ASSERT_EQ(cible->LstActions().Count(), 1);
    EXPECT_EQ(cible->LstActions().GetItem(0)->ClassName(), QStringLiteral("TDV_ActSaveRecap"));
    // As soon as tcAll is among the flags the actions are copied, even with the notes flag
    // present. The count stays at 1 because the old action is replaced and not added to.
    cible->CopySource(*source, TSetTypeCopie(TTypeCopie::tcAttrNotes) | TTypeCopie::tcAll);
    ASSERT_EQ(cible->LstActions().Count(), 1);
    EXPECT_EQ(cible->LstActions().GetItem(0)->ClassName(), QStringLiteral("TDV_ActInstallCGI"));
}

TEST_F(ActionsCommande, SendMailRecipientsAreOneTextAndOlderBlocksKeepTheDefaults)
{
    auto mail = Commande<TDVSendMail>(0);
    mail->MessageSMTP().Destinataires.Add(QStringLiteral("a@x.fr"));
    mail->MessageSMTP().Destinataires.Add(QStringLiteral("b@y.fr"));
    const QByteArray bloc = BlocPropre(*mail);
    // The first 30 bytes are compared: 4 for an empty text, 4 for the length, 14 for the
    // recipients and 8 for what follows. The length 0E is 14: two addresses of six characters and
    // the two of the line break between them.
    EXPECT_TRUE(
        BytesEqual(Hex("00000000 0E000000") + "a@x.fr\r\nb@y.fr" + Hex("00000000 00000000"), bloc.left(30)));

    auto relu = Commande<TDVSendMail>(0);
    Relit(*relu, AvecBlocPropre(*relu, bloc));
    // The single text is split again at the line break, so each address becomes its own entry.
    EXPECT_EQ(relu->MessageSMTP().Destinataires.ToQStringList(),
              (QStringList{QStringLiteral("a@x.fr"), QStringLiteral("b@y.fr")}));
    EXPECT_TRUE(BytesEqual(bloc, BlocPropre(*relu)));

    // Fields 1 to 11 only: the later ones keep their defaults.
    TMemoryStream ancien;
    // Eleven fields are written: five empty texts, an integer, four empty texts and an integer.
    // The order matters, since the bytes carry no field names.
    for (int i = 0; i < 5; ++i)
        StreamWriteAnsiStr(ancien, QString());
    // Sixth field, read back as ARMailQuest.
    StreamWriteInt32(ancien, 7);
    for (int i = 0; i < 4; ++i)
        StreamWriteAnsiStr(ancien, QString());
    // Eleventh and last field, read back as AdresseExpediteurQuest.
    StreamWriteInt32(ancien, 2);
    auto vieux = Commande<TDVSendMail>(0);
    // Set to false first, so that true after reading proves that the read restores the default for
    // a field the block lacks.
    vieux->EnvoiMessageAlaValidationPage = false;
    Relit(*vieux, AvecBlocPropre(*vieux, ancien.Data()));
    EXPECT_TRUE(vieux->EnvoiMessageAlaValidationPage);
    EXPECT_FALSE(vieux->MessageSMTP().IsARMessageHTML);
    EXPECT_EQ(vieux->MessageSMTP().ARMailQuest, 7);
    EXPECT_EQ(vieux->MessageSMTP().AdresseExpediteurQuest, 2);
}

TEST_F(ActionsCommande, SendMailRenumbersWhatItRefersTo)
{
    struct Cas
    {
        const char* nom;
        bool listeFixe;
        const char* fichier;
        qint32 mailQuest;
        const char* message;
    };
    // Each row turns off one renumbering at most. A fixed recipient list leaves the recipient
    // question at 3, and a message file leaves the stored text at #3; in the first row both move
    // to 4.
    const Cas cas[] = {
        {"recipient question, message", false, "", 4, "Merci #4"},
        {"fixed recipients", true, "", 3, "Merci #4"},
        {"message file", false, "ar.htm", 4, "Merci #3"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto mail = Commande<TDVSendMail>(0);
        TParametreMessageSMTP& m = mail->MessageSMTP();
        if (c.listeFixe)
            m.Destinataires.Add(QStringLiteral("a@x.fr"));
        m.ARMessFile = QLatin1String(c.fichier);
        // The question index and the number in the message both start at 3, so each result tells
        // on its own whether the insertion was applied to it.
        m.ARMailQuest = 3;
        m.SetARMessage(QStringLiteral("Merci #3"));
        TInfoObjetDV info(nullptr);
        NoticeQuestions(info, 2, 1);
        mail->Actualise(info);
        EXPECT_EQ(m.ARMailQuest, c.mailQuest);
        // The stored text is compared, since it is the one that is saved and renumbered.
        EXPECT_EQ(m.ARMessageStocke(), QLatin1String(c.message));
    }
}

// Saving or copying while another language is active keeps the reference
// texts in their place, with their translations.
TEST_F(ActionsCommande, ReferenceTextsSurviveAnotherActiveLanguage)
{
    // French is the reference and English the active language, so the text shown and the text
    // stored differ and cannot be mistaken for each other.
    TFauxDocumentDV doc;
    doc.FTraduire = true;
    doc.FLangueReference = QStringLiteral("FRA");
    doc.FLangueActive = QStringLiteral("ENG");
    // Unlike the elements made by Commande, this one is given the document, from which it learns
    // the active language.
    auto mail = ClassesObjetsDV().Create(QStringLiteral("TDVSendMail"), &doc, QString());
    auto* envoi = dynamic_cast<TDVSendMail*>(mail.get());
    envoi->MessageSMTP().SetSujet(QStringLiteral("Enquête"));
    envoi->MessageSMTP().SujetTrad().AddLangueEtMessage(LcidFrancais, QStringLiteral("Enquête"));
    envoi->MessageSMTP().SujetTrad().AddLangueEtMessage(LcidAnglais, QStringLiteral("Survey"));
    // Sujet gives the active language's text, while SujetStocke used below gives the reference.
    // Without this difference the later checks would prove nothing.
    ASSERT_EQ(envoi->MessageSMTP().Sujet(), QStringLiteral("Survey"));
    auto relu = ClassesObjetsDV().Create(QStringLiteral("TDVSendMail"), &doc, QString());
    // If saving took the displayed text, "Survey" would come back as the reference and the French
    // original would be lost.
    Relit(*relu, AvecBlocPropre(*relu, BlocPropre(*envoi)));
    EXPECT_EQ(dynamic_cast<TDVSendMail*>(relu.get())->MessageSMTP().SujetStocke(), QStringLiteral("Enquête"));
    auto copie = ClassesObjetsDV().Create(QStringLiteral("TDVSendMail"), &doc, QString());
    dynamic_cast<TDVSendMail*>(copie.get())->CopySource(*envoi, TTypeCopie::tcAll);
    EXPECT_EQ(dynamic_cast<TDVSendMail*>(copie.get())->MessageSMTP().SujetStocke(),
              QStringLiteral("Enquête"));

    // The list is attached to the element of this document, so its actions also work with English
    // active.
    TLDV_Action liste(envoi);
    auto action = CreateAction<TDV_ActSendMailIndividus>(&liste);
    action->MessageSMTP.AssignReference(envoi->MessageSMTP());
    auto copieAction = CreateAction<TDV_ActSendMailIndividus>(&liste);
    // The copy must take over the stored text and the translations: the first check needs the
    // reference, the second the English text.
    copieAction->Assign(*action);
    EXPECT_EQ(copieAction->MessageSMTP.SujetStocke(), QStringLiteral("Enquête"));
    EXPECT_EQ(copieAction->MessageSMTP.Sujet(), QStringLiteral("Survey"));
}

// The hours calculation holds the planner, the two target questions and the
// planner's four interval questions. Deleting one of them through the
// document, or changing its type, must leave no pointer to the freed
// element, and the next save must write the surviving references at their
// new places.
TEST_F(ActionsCommande, HoursCalculationLetsGoOfADeletedOrReplacedElement)
{
    // The first three values also serve as positions in the references array below, so the two
    // orders must match. debutDate lies outside that loop and stands for slot 0 of the interval.
    enum Reference { planificateur, destination, mois, debutDate };
    struct Cas
    {
        const char* nom;
        int element;
        bool supprime;
        Reference touchee;
    };
    // 0-3 the interval's questions, 4 the planner, 5 and 6 the targets, 7
    // the command.
    const Cas cas[] = {
        {"planner deleted", 4, true, planificateur},
        {"target deleted", 5, true, destination},
        {"month target deleted", 6, true, mois},
        {"interval question deleted", 0, true, debutDate},
        {"planner's type changed", 4, false, planificateur},
        {"target's type changed", 5, false, destination},
        {"interval question's type changed", 0, false, debutDate},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each row needs a new document, since the deletion or change of type alters its elements
        // for good.
        TLDVNode doc;
        for (const char* classe :
             {"TQuestionPage", "TQuestionPage", "TQuestionPage", "TQuestionPage", "TPlanningEssai",
              "TDVQuanti", "TDVQuanti", "TDVCommand", "TQuestionEssai"})
            doc.AddObjetDV(CreeElementPage(doc, QLatin1String(classe), QStringLiteral("E")));
        doc.Maj();
        auto* planning = ElementA<TPlanningEssai>(doc, 4);
        // The interval is set before the action is resolved, because the action obtains its four
        // questions through the planner.
        for (int i = 0; i < 4; ++i)
            planning->FHoraire[i] = doc.GetObjetDV(i);
        auto* cmd = ElementA<TDVCommand>(doc, 7);
        auto action = CreateAction<TDV_ActCalculHoraire>(&cmd->LstActions());
        // The list takes ownership of the action in the next step; this plain pointer remains
        // valid as long as the list keeps it.
        TDV_ActCalculHoraire* heures = action.get();
        cmd->LstActions().Add(std::move(action));
        heures->WeeklyPlannerIdx = 4;
        heures->CalculDestinationIdx = 5;
        heures->CalculCalcMoisIdx = 6;
        // Only indexes have been set so far; this call turns them into the object pointers that
        // the test is about.
        cmd->LstActions().Maj();
        // If resolving failed, the null pointers would later look like released references, so the
        // starting state is asserted first.
        ASSERT_EQ(heures->WeeklyPlannerObj, planning);
        ASSERT_EQ(heures->HoraireDebDateObj(), doc.GetObjetDV(0));
        ASSERT_EQ(heures->HoraireFinHeureObj(), doc.GetObjetDV(3));

        // After the deletion or the change of type this address only serves for comparison; it
        // must not be dereferenced any more.
        TObjetDV* vise = doc.GetObjetDV(c.element);
        if (c.supprime)
            doc.Delete(c.element);
        else
            ASSERT_TRUE(doc.ChangeType(vise, QStringLiteral("TQuestionEssai")));
        // A changed element is replaced by a new object at the same index, while a deleted one has
        // no successor.
        TObjetDV* remplacant = c.supprime ? nullptr : doc.GetObjetDV(c.element);
        // The notice of a save makes the action write its indexes again from its pointers, so it
        // has to come before the indexes are checked.
        doc.MajPereLNode(nullptr, 0, TTMajQuestionnaire::ttmSave, false, 0);

        const std::pair<TObjetDV*, qint32> references[] = {
            {heures->WeeklyPlannerObj, heures->WeeklyPlannerIdx},
            {heures->CalculDestinationObj, heures->CalculDestinationIdx},
            {heures->CalculCalcMoisObj, heures->CalculCalcMoisIdx},
        };
        for (int r = planificateur; r <= mois; ++r) {
            SCOPED_TRACE(r);
            const auto [objet, index] = references[r];
            EXPECT_NE(objet, vise);
            // The affected reference ends as null with -1 after a deletion, or as the replacement
            // with its index unchanged after a change of type.
            if (r == c.touchee) {
                EXPECT_EQ(objet, remplacant);
                EXPECT_EQ(index, c.supprime ? -1 : c.element);
            } else {
                ASSERT_NE(objet, nullptr);
                // The other references follow their elements: when question 0 is deleted the
                // planner moves from 4 to 3, and the saved index must say 3.
                EXPECT_EQ(index, objet->AbsoluteIndex());
                EXPECT_EQ(doc.GetObjetDV(index), objet);
            }
        }
        // These are read from the action, not from the planner, because the action holds its own
        // references to the interval's questions.
        const TObjetDV* horaires[] = {heures->HoraireDebDateObj(), heures->HoraireFinDateObj(),
                                      heures->HoraireDebHeureObj(), heures->HoraireFinHeureObj()};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NE(horaires[i], vise);
            // Only slot 0 can be affected, and only in the debutDate rows. In the others the four
            // questions must remain, even when the planner they came from has been deleted or has
            // become a type without an interval.
            if (c.touchee == debutDate && i == 0)
                EXPECT_EQ(horaires[i], remplacant);
            else
                EXPECT_NE(horaires[i], nullptr);
        }
    }
}

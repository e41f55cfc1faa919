/*
 * Answers an element's questions from public fields that a test sets directly, with no file
 * loaded. Calls that would act on a real document are only recorded: texts to translate go to
 * FAlignements, errors to FErreursElements and update notices to FAnnonces. The elements live in
 * FElements, where position and absolute index must agree; Ajoute and Remplace keep them so, and
 * the searches by number, class or page walk that list. Fields are read at each call, so a change
 * shows in the next answer, but those that steer loading must be set before the element is loaded.
 */
#pragma once
// A survey document as elements see it, with every answer set by the test.
// It owns the elements given to `Ajoute` and numbers them as the document's
// walk would.
#include "base/tlistint.h"
#include "base/tobjlangue.h"
#include "platform/tobject.h"
#include "platform/winpath.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tobjetdv.h"

#include <memory>
#include <QList>
#include <QMap>
#include <QStringList>
#include <utility>
#include <vector>

class TFauxDocumentDV : public TObject, public IDocumentDV
{
public:
    double Version() const override { return FVersion; }
    quint32 VersionMineur() const override { return FVersionMineur; }
    bool Traduire() const override { return FTraduire; }
    QString LangueActive() const override { return FLangueActive; }
    QString LangueReference() const override { return FLangueReference; }
    // Notes the text in FAlignements, so a test can see which texts were handed over and in what
    // order, and files it in `objLangue` under the reference language. The answer is false
    // whatever the text.
    bool CheckTraduction(TObjLangue& objLangue, const QString& value) override
    {
        FAlignements.append(value);
        objLangue.AddLangueEtMessage(FLangueReference, value);
        return false;
    }
    QString TraduitTexteDocument(const QString& texte) const override
    {
        // A text without an entry in FMessages comes back unchanged.
        return FMessages.value(texte, texte);
    }
    TTypeModUtilisation ModDravenhol() const override { return FMode; }
    TTypeExploitation ParamExploit() const override { return FExploitation; }
    TOptChanges OptChanges() const override { return FOptChanges; }
    qint32 NbSautDeLigne() const override { return FNbSautDeLigne; }
    QString PuceQuest() const override { return FPuceQuest; }
    QString PuceQuestDansTableau() const override { return FPuceQuestDansTableau; }
    bool IsModEditionHTML() const override
    {
        // Relies on the numeric order of TTypeModUtilisation: values 1 to 6 count as HTML modes,
        // both ends included. Inserting or moving an enumerator changes the answer.
        const int mode = static_cast<int>(FMode);
        return mode >= 1 && mode <= 6;
    }
    bool AffCondIndexAbsolu() const override { return FAffCondIndexAbsolu; }
    bool IsDestinationAffCond(qint32 destination) const override
    {
        return FDestinations.contains(destination);
    }
    bool UseAideObligatoireHTML() const override { return FUseAideObligatoireHTML; }
    QString StyleInitialLiaison(const TObjetDV*, bool) const override { return FStyleInitialLiaison; }
    // What labels read of the options.
    QString SymboleObligatoireTexte() const override { return FSymboleObligatoire; }
    QString ImageSymboleObligatoire() const override { return FImageSymboleObligatoire; }
    qint32 EcartXLibelleReponseDefaut() const override { return FEcartXDefaut; }
    qint32 EcartYApresLibelleDefaut() const override { return FEcartYDefaut; }
    TTypeUniteEcartY UniteEcartYApresLibelleDefaut() const override { return FUniteEcartYDefaut; }
    // Empty for a destination without an entry. FConditions and FDestinations are independent, so
    // a test that needs both answers must fill both.
    QString ConditionAffichage(qint32 destination) const override { return FConditions.value(destination); }
    bool UseBulleAideInformation() const override { return FUseBulle; }
    QString Fichier() const override { return FFichier; }
    QString PathMod() override { return FPathMod; }
    QString PathStyle() const override { return FPathStyle; }
    // Relative names are taken beside the document file; "DEFAULT" is kept.
    QString GetCheminFichierDocument(const QString& nom) const override
    {
        // These names are returned as they are: empty, "DEFAULT" in any case, with a drive, or any
        // name while the document itself has no file.
        if (nom.isEmpty() || nom.compare(QLatin1String("DEFAULT"), Qt::CaseInsensitive) == 0 ||
            HasDrive(nom) || FFichier.isEmpty())
            return nom;
        // Nothing is put between folder and name, so this counts on ExtractFilePath keeping the
        // final separator.
        return ExtractFilePath(FFichier) + nom;
    }
    QString GetCheminFichierLangue(const QString& nom, const QString& langueExt) const override
    {
        // The key is language, colon, name: "ENG" and "a.htm" look up "ENG:a.htm". Without an
        // entry the name itself is the answer.
        return FFichiersLangue.value(langueExt + u':' + nom, nom);
    }
    QString GetCheminFichierLangueActive(const QString& nom) const override
    {
        return GetCheminFichierLangue(nom, FLangueActive);
    }
    int Count() const override { return static_cast<int>(FElements.size()); }
    TObjetDV* GetObjetDV(int index) const override
    {
        // Any index out of range, -1 included, gives null. The range is tested before the cast,
        // which would turn a negative index into a huge one.
        return index >= 0 && index < Count() ? FElements[static_cast<size_t>(index)].get() : nullptr;
    }
    // Every element counts: the fake has no closing element.
    int GetNextObjetDV(const QString& typeQuest, const TObjetDV* odv) const override
    {
        // Starts just behind `odv`, or at 0 when it is null, so passing each find back in visits
        // every match once. Class names are compared without regard to case.
        for (int i = odv ? odv->AbsoluteIndex() + 1 : 0; i < Count(); ++i)
            if (GetObjetDV(i)->ClassName().compare(typeQuest, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    void SignaleErreurElement(const QString& message, int item) override
    {
        // The item is filled in first and the message last, so a "%1" inside the message is kept
        // as text. Item 3 gives "3: " and then the message.
        FErreursElements.append(QStringLiteral("%1: %2").arg(item).arg(message));
    }
    QStringList FErreursElements;
    int IndexOfNoVulQuestionRef(qint32 noQuest, const TObjetDV*) const override
    {
        // With duplicate numbers the first element wins. The asking element is not used to narrow
        // the search.
        for (int i = 0; i < Count(); ++i)
            if (GetObjetDV(i)->NoVulQuestion() == noQuest)
                return i;
        return -1;
    }
    IDocumentDV* DocumentSource() const override { return FSource; }
    bool YaTilSousQuestionnaire() const override { return FYaTilSousQuestionnaire; }
    qint32 GetNextNumeroUnique() override
    {
        // Counts up before testing, so the first number is 1 and never 0. With the maximum at 0
        // and 1 and 2 already listed, it gives 3; as 3 is then listed too, the next call gives 4.
        do
            ++FNoMaxQuestionnaire;
        while (FListeNumeroUnique.IndexOf(FNoMaxQuestionnaire) >= 0);
        FListeNumeroUnique.Add(FNoMaxQuestionnaire);
        return FNoMaxQuestionnaire;
    }
    TListInt& ListeNumeroUnique() override { return FListeNumeroUnique; }
    bool IsVerifierNumeroUnique() const override { return FIsVerifierNumeroUnique; }
    int GetPageCount() override { return FPageCount; }
    QString TitlePage() const override { return FTitlePage; }
    TObjetDV* GetLastODVPage(int noPage) override
    {
        TObjetDV* dernier = nullptr;
        // Runs to the end without stopping, so the last element of the page remains; null if the
        // page has none.
        for (const auto& e : FElements)
            if (e->NoPage() == noPage)
                dernier = e.get();
        return dernier;
    }
    bool Modified() const override { return FModified; }
    void SetModified(bool value) override { FModified = value; }
    void MajFrom(TObjetDV* sender, TTMajQuestionnaire typeMaj) override
    {
        // Keeps the bare pointer without owning it; it is good for comparing once the sender may
        // have been destroyed.
        FAnnonces.append({sender, typeMaj});
    }

    // Appends an element at the end and gives it its absolute index.
    TObjetDV* Ajoute(std::unique_ptr<TObjetDV> element)
    {
        // The index is taken before the element goes in, so Count() is still its future position:
        // 0 for the first. The pointer returned stays valid when the vector grows, since only the
        // unique_ptrs move. The element must not be null.
        element->SetAbsoluteIndex(Count());
        FElements.push_back(std::move(element));
        return FElements.back().get();
    }
    // Puts another element in place of the one at `index`; the old one is
    // handed back, still alive, as during a change of type.
    std::unique_ptr<TObjetDV> Remplace(int index, std::unique_ptr<TObjetDV> element)
    {
        // `index` must already be occupied; it is not checked. The old element keeps its own
        // absolute index, and it is destroyed at once if the caller drops the result.
        element->SetAbsoluteIndex(index);
        std::swap(FElements[static_cast<size_t>(index)], element);
        return element;
    }

    // Version and minor of the current layout. Tests of older records lower them before loading.
    double FVersion = 2.38;
    quint32 FVersionMineur = 119;
    bool FTraduire = false;
    QString FLangueActive = QStringLiteral("FRA");
    QString FLangueReference = QStringLiteral("FRA");
    QMap<QString, QString> FMessages;
    QMap<QString, QString> FFichiersLangue; // "ENG:name" -> translated name
    QStringList FAlignements;               // texts handed to CheckTraduction
    TTypeModUtilisation FMode = TTypeModUtilisation::tmuDeploiement;
    TTypeExploitation FExploitation = TTypeExploitation::teCGI;
    TOptChanges FOptChanges;
    qint32 FNbSautDeLigne = 1;
    QString FPuceQuest;
    QString FPuceQuestDansTableau;
    bool FAffCondIndexAbsolu = false;
    QList<qint32> FDestinations;
    bool FUseAideObligatoireHTML = false;
    QString FStyleInitialLiaison;
    QString FSymboleObligatoire;
    QString FImageSymboleObligatoire;
    qint32 FEcartXDefaut = 5;
    qint32 FEcartYDefaut = 0;
    TTypeUniteEcartY FUniteEcartYDefaut = TTypeUniteEcartY::tuePixel;
    QMap<qint32, QString> FConditions;
    bool FUseBulle = false;
    QString FFichier;
    QString FPathMod;
    QString FPathStyle;
    // Not owned: the test must keep the source document alive.
    IDocumentDV* FSource = nullptr;
    bool FYaTilSousQuestionnaire = false;
    // The last number handed out by GetNextNumeroUnique, not the next free one.
    qint32 FNoMaxQuestionnaire = 0;
    TListInt FListeNumeroUnique;
    bool FIsVerifierNumeroUnique = false;
    int FPageCount = 1;
    QString FTitlePage;
    bool FModified = false;
    QList<std::pair<TObjetDV*, TTMajQuestionnaire>> FAnnonces;
    // Declared last and so destroyed first: the other fields still exist while the elements are
    // being destroyed.
    std::vector<std::unique_ptr<TObjetDV>> FElements;
};

#pragma once
// The spell-check window: walks one 8-bit text word by word through the
// spelling engine and hands every change to its owner, who keeps the text.
#include <functional>
#include <memory>
#include <QByteArray>
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TMoteurOrthographe;

class TSpellingDialogForm : public QDialog
{
public:
    // Offsets and lengths count characters of the 8-bit text submitted.
    using TNotifyChangeWord = std::function<void(TSpellingDialogForm& sender, int SelStart, int SelLength,
                                                 const QString& NewWord, void* Data)>;
    using TNotifyGetText = std::function<void(TSpellingDialogForm& sender, void*& DataIn, void* DataOut,
                                              QString& Text, bool& Cancel)>;

    // Without an engine (its library missing) the set-up error is shown and
    // the dialog stays uninitialised.
    explicit TSpellingDialogForm(TMoteurOrthographe* moteur, QWidget* parent = nullptr);
    ~TSpellingDialogForm() override;

    void InitPathDictionnaire(const QString& Path, const QString& LangueExt);
    // True when a word is on show; false when the text holds nothing to report.
    bool Check(const QString& Value, void* Data);
    void ExecuteShow();
    bool ContinueCheck();
    void FillSuggestions();

    bool InitOk() const { return FInitOk; }
    qint32 Cursor() const { return cursor; }
    // The work copy of the text, while a check is under way.
    const QByteArray& Texte() const { return str; }
    qint16 SuggestionDepth() const { return suggestionDepth; }

    TNotifyChangeWord OnChangeWord;
    TNotifyGetText OnGetCheckText;

    QLabel* ProblemDescLbl;
    QLineEdit* ProblemWordEdit;
    QLabel* Label1;
    QLineEdit* ChangeToEdit;
    QLabel* Label2;
    QListWidget* SuggestionsList;
    QPushButton* IgnoreBtn;
    QPushButton* IgnoreAllBtn;
    QPushButton* ChangeBtn;
    QPushButton* ChangeAllBtn;
    QPushButton* SuggestBtn;
    QPushButton* AddBtn;
    QPushButton* CancelBtn;

    void IgnoreBtnClick();
    void IgnoreAllBtnClick();
    void ChangeBtnClick();
    void ChangeAllBtnClick();
    void SuggestBtnClick();
    void AddBtnClick();
    void CancelBtnClick();
    void SuggestionsListClick();
    void SuggestionsListDblClick();

private:
    void FormCreate();
    void PasseChangement(int SelStart, int SelLength, const QString& NewWord);
    // End of the check: by "Terminer", or at the end of the text.
    void FinVerification(bool parTerminer);

    TMoteurOrthographe* FMoteur;
    bool FInitOk = false;
    bool IsModal = false;
    void* FData = nullptr;
    QByteArray str;
    qint32 stringSize = 0;
    qint32 cursor = 0;
    qint16 suggestionDepth = 0;
};

inline const QString SDictionnaireNonInitialise = QStringLiteral("Dictionnaire non initialisé.");
inline const QString SErreurInitCorrecteur = QStringLiteral(
    "Erreur lors de l'initialisation du correcteur orthographique.\r\rCause probable : fichier "
    "SSCE5332.dll non trouvé");

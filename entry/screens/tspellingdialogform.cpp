/*
 * Drives a spell check as a loop between the engine, the operator and the text's owner.
 * InitPathDictionnaire has to succeed first; Check then loads a text and ContinueCheck runs to the
 * next word needing a decision, showing the window without blocking. The ignore, change and add
 * handlers act on the work copy, the cursor or the lexicon, then call ContinueCheck again. Changes
 * leave through OnChangeWord, and OnGetCheckText may supply another text when one is finished.
 */
#include "entry/screens/tspellingdialogform.h"

#include "entry/screens/clavierdialogue.h"
#include "entry/screens/moteurorthographe.h"
#include "platform/ansicodec.h"
#include "platform/exception.h"
#include "platform/gardecommande.h"
#include "platform/messagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QByteArray OrthoDossierProgramme()
{
    QString d = QCoreApplication::applicationDirPath();
    // Trailing separators go because OrthoListeLexiques adds its own; a lone "/" is kept, being
    // the root.
    while (d.size() > 1 && (d.endsWith(QLatin1Char('/')) || d.endsWith(QLatin1Char('\\'))))
        d.chop(1);
    return ToAnsi(d);
}

// Path "D:/dico" with "sscefr" gives "D:/dico/sscefr.tlx,D:/dico/sscefr2.clx". The .tlx entry must
// stay first, as InitPathDictionnaire cuts the list at its first comma.
QByteArray OrthoListeLexiques(const QByteArray& path, const char* langue)
{
    return path + '/' + langue + ".tlx," + path + '/' + langue + "2.clx";
}

} // namespace

TSpellingDialogForm::TSpellingDialogForm(TMoteurOrthographe* moteur, QWidget* parent)
    : QDialog(parent), FMoteur(moteur)
{
    setObjectName(QStringLiteral("SpellingDialogForm"));
    ClavierDialogue::EntreeSurBoutonFocalise(this);
    setWindowTitle(QStringLiteral("Correcteur orthographique"));
    auto* grille = new QGridLayout(this);
    const auto nomme = [](auto* w, const char* nom) {
        w->setObjectName(QString::fromLatin1(nom));
        return w;
    };
    ProblemDescLbl = nomme(new QLabel(QStringLiteral("Absent du dictionnaire:"), this), "ProblemDescLbl");
    ProblemDescLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ProblemWordEdit = nomme(new QLineEdit(this), "ProblemWordEdit");
    Label1 = nomme(new QLabel(QStringLiteral("Changer pour:"), this), "Label1");
    ChangeToEdit = nomme(new QLineEdit(this), "ChangeToEdit");
    Label2 = nomme(new QLabel(QStringLiteral("Suggestions:"), this), "Label2");
    SuggestionsList = nomme(new QListWidget(this), "SuggestionsList");
    IgnoreBtn = nomme(new QPushButton(QStringLiteral("&Ignorer"), this), "IgnoreBtn");
    IgnoreAllBtn = nomme(new QPushButton(QStringLiteral("I&gnorer tout"), this), "IgnoreAllBtn");
    ChangeBtn = nomme(new QPushButton(QStringLiteral("&Changer"), this), "ChangeBtn");
    ChangeAllBtn = nomme(new QPushButton(QStringLiteral("&Tout changer "), this), "ChangeAllBtn");
    SuggestBtn = nomme(new QPushButton(QStringLiteral("&Suggérer"), this), "SuggestBtn");
    AddBtn = nomme(new QPushButton(QStringLiteral("&Ajouter"), this), "AddBtn");
    CancelBtn = nomme(new QPushButton(QStringLiteral("Terminer"), this), "CancelBtn");
    grille->addWidget(ProblemDescLbl, 0, 0);
    grille->addWidget(ProblemWordEdit, 0, 1);
    grille->addWidget(Label1, 1, 0);
    grille->addWidget(ChangeToEdit, 1, 1);
    grille->addWidget(Label2, 2, 0, Qt::AlignTop);
    grille->addWidget(SuggestionsList, 2, 1);
    auto* boutons = new QVBoxLayout;
    for (QPushButton* b : {IgnoreBtn, IgnoreAllBtn, ChangeBtn, ChangeAllBtn, SuggestBtn, AddBtn, CancelBtn}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter typed in a
        // field would then click one of them.
        b->setAutoDefault(false);
        boutons->addWidget(b);
    }
    boutons->addStretch();
    grille->addLayout(boutons, 0, 2, 3, 1);

    // A refused call of the engine must not leave the operator's button
    // without an answer.
    const auto relie = [this](QPushButton* b, void (TSpellingDialogForm::*h)()) {
        // Qt does not support exceptions leaving a slot, and ContinueCheck can throw, so they are
        // caught here and shown.
        connect(b, &QPushButton::clicked, this, CommandeGardee(this, [this, h] {
                    try {
                        (this->*h)();
                    } catch (const Exception& e) {
                        ShowMessageBox(e.Message(), QString(), MB_OK | MB_ICONERROR);
                    }
                }));
    };
    relie(IgnoreBtn, &TSpellingDialogForm::IgnoreBtnClick);
    relie(IgnoreAllBtn, &TSpellingDialogForm::IgnoreAllBtnClick);
    relie(ChangeBtn, &TSpellingDialogForm::ChangeBtnClick);
    relie(ChangeAllBtn, &TSpellingDialogForm::ChangeAllBtnClick);
    relie(SuggestBtn, &TSpellingDialogForm::SuggestBtnClick);
    relie(AddBtn, &TSpellingDialogForm::AddBtnClick);
    relie(CancelBtn, &TSpellingDialogForm::CancelBtnClick);
    // A single click only copies the row into the field and makes no engine call, hence no catch,
    // unlike the double click below, which goes on to change the text.
    connect(SuggestionsList, &QListWidget::itemClicked, this,
            CommandeGardee(this, &TSpellingDialogForm::SuggestionsListClick));
    connect(SuggestionsList, &QListWidget::itemDoubleClicked, this, CommandeGardee(this, [this] {
                try {
                    SuggestionsListDblClick();
                } catch (const Exception& e) {
                    ShowMessageBox(e.Message(), QString(), MB_OK | MB_ICONERROR);
                }
            }));
    FormCreate();
}

// The engine is not deleted here: whoever passed it in keeps it, and it must outlive the dialog's
// use.
TSpellingDialogForm::~TSpellingDialogForm() = default;

// Gives the engine default settings from the program folder but leaves FInitOk false, so a check
// still throws until InitPathDictionnaire has run. Failures end in a message, not in an exception
// out of the constructor.
void TSpellingDialogForm::FormCreate()
{
    try {
        if (!FMoteur)
            throw Exception(SErreurInitCorrecteur);
        const QByteArray path = OrthoDossierProgramme();
        FMoteur->SSCE_SetMainLexPath(path);
        FMoteur->SSCE_SetUserLexPath(path);
        FMoteur->SSCE_SetMainLexFiles(OrthoListeLexiques(path, "sscefr"));
        FMoteur->SSCE_SetOption(FMoteur->SSCE_GetSid(), SSCE_OPTION_A, 1);
        FMoteur->SSCE_SetOption(FMoteur->SSCE_GetSid(), SSCE_OPTION_B, 0);
        FInitOk = false;
        IsModal = false;
    } catch (...) {
        ShowMessageBox(SErreurInitCorrecteur, QString(), MB_OK | MB_ICONERROR);
    }
}

void TSpellingDialogForm::InitPathDictionnaire(const QString& Path, const QString& LangueExt)
{
    // FInitOk stays false without an engine, so ContinueCheck throws its own error before it would
    // use the null pointer.
    if (!FMoteur)
        return;
    QByteArray path = Path.trimmed().isEmpty() ? OrthoDossierProgramme() : ToAnsi(Path);
    while (path.size() > 1 && (path.endsWith('/') || path.endsWith('\\')))
        path.chop(1);
    FMoteur->SSCE_SetMainLexPath(path);
    FMoteur->SSCE_SetUserLexPath(path);
    // Only the exact text "ENG" selects the sscebr files; any other value, empty or lower case
    // included, gets sscefr.
    const QByteArray liste =
        OrthoListeLexiques(path, LangueExt == QLatin1String("ENG") ? "sscebr" : "sscefr");
    FMoteur->SSCE_SetMainLexFiles(liste);
    // Keeps what precedes the comma, for example "D:/dico/sscefr.tlx".
    FMoteur->SSCE_SetSelUserLexFile(liste.left(liste.indexOf(',')));
    FMoteur->SSCE_SetOption(FMoteur->SSCE_GetSid(), SSCE_OPTION_A, 1);
    FMoteur->SSCE_SetOption(FMoteur->SSCE_GetSid(), SSCE_OPTION_B, 0);
    // Set last, so that an exception from a call above does not mark a first set-up as done.
    FInitOk = true;
}

bool TSpellingDialogForm::Check(const QString& Value, void* Data)
{
    FData = Data;
    str = ToAnsi(Value);
    const qint32 n = static_cast<qint32>(str.size());
    // A fifth more than the text, and at least 256: 1000 characters give 1256, 5000 give 6000.
    // Replacements receive this size, which stays fixed during the check.
    stringSize = n + std::max<qint32>(n / 5, 256);
    cursor = 0;
    return ContinueCheck();
}

void TSpellingDialogForm::ExecuteShow()
{
    IsModal = false;
    // Changing a window flag hides a visible widget in Qt, so a window already on screen is left
    // alone.
    if (isVisible())
        return;
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (!FInitOk)
        throw Exception(SDictionnaireNonInitialise);
    show();
}

// Offsets refer to the work copy with all earlier changes in it. The owner must therefore apply
// each change as it comes, in order, or later offsets will miss their words.
void TSpellingDialogForm::PasseChangement(int SelStart, int SelLength, const QString& NewWord)
{
    if (OnChangeWord)
        OnChangeWord(*this, SelStart, SelLength, NewWord, FData);
}

bool TSpellingDialogForm::ContinueCheck()
{
    if (!FInitOk)
        throw Exception(SDictionnaireNonInitialise);
    QByteArray mot;
    QByteArray autre;
    qint16 r = 0;
    for (;;) {
        mot.clear();
        autre.clear();
        r = FMoteur->SSCE_CheckString(FMoteur->SSCE_GetSid(), str, cursor, mot, autre);
        if (r != SSCE_AUTO_CHANGE_WORD_RSLT)
            break;
        // The owner needs the start of the old word: "adress" at 10 replaced by "address" is
        // passed on as 10, 6 and the new word, and the cursor then moves to 17.
        const qint32 position = cursor;
        if (FMoteur->SSCE_ReplaceStringWord(FMoteur->SSCE_GetSid(), str, stringSize, cursor, autre) >= 0)
            PasseChangement(position, static_cast<int>(mot.size()), FromAnsi(autre));
        // Past the replacement, so that it is never looked at again.
        cursor += static_cast<qint32>(autre.size());
    }
    if (r == SSCE_END_OF_BLOCK_RSLT) {
        // This may already start on the owner's next text; the false below speaks for the finished
        // one.
        FinVerification(false);
        return false;
    }
    ProblemWordEdit->setText(FromAnsi(mot));
    // Matches positive odd codes only: 3 % 2 is 1, but -3 % 2 is -1 in C++.
    if (r % 2 == 1) {
        ProblemDescLbl->setText(QStringLiteral("Absent du dictionnaire") + QStringLiteral(" :"));
        // Each new unknown word starts again from the lowest depth, whatever SuggestBtnClick had
        // reached for the previous one.
        suggestionDepth = FMoteur->SSCE_GetMinSuggestDepth();
        FillSuggestions();
    } else if (r == SSCE_CONDITIONALLY_CHANGE_WORD_RSLT) {
        ProblemDescLbl->setText(QStringLiteral("Absent du dictionnaire") + QStringLiteral(" :"));
        SuggestionsList->clear();
        SuggestionsList->addItem(FromAnsi(autre));
        SuggestionsList->setCurrentRow(0);
        ChangeToEdit->setText(FromAnsi(autre));
    } else if (r == SSCE_DOUBLED_WORD_RSLT) {
        ProblemDescLbl->setText(QStringLiteral("Répétition") + QStringLiteral(" :"));
        SuggestionsList->clear();
        // The empty field makes the change button delete the repeated word, see ChangeBtnClick.
        ChangeToEdit->clear();
    } else {
        ProblemDescLbl->clear();
    }
    ExecuteShow();
    raise();
    activateWindow();
    return true;
}

void TSpellingDialogForm::FillSuggestions()
{
    QList<QByteArray> suggestions;
    FMoteur->SSCE_Suggest(FMoteur->SSCE_GetSid(), ToAnsi(ProblemWordEdit->text()), suggestionDepth,
                          suggestions);
    SuggestionsList->clear();
    for (const QByteArray& s : suggestions) {
        // An empty entry ends the list; whatever follows it is not shown.
        if (s.isEmpty())
            break;
        SuggestionsList->addItem(FromAnsi(s));
    }
    // Without suggestions the field is emptied, and ChangeBtnClick would then delete the word.
    ChangeToEdit->setText(SuggestionsList->count() > 0 ? SuggestionsList->item(0)->text() : QString());
}

void TSpellingDialogForm::IgnoreBtnClick()
{
    // The length is taken in ANSI bytes, the unit of the cursor: "été" at 10 moves it to 13, where
    // UTF-8 would count 5 bytes.
    cursor += static_cast<qint32>(ToAnsi(ProblemWordEdit->text()).size());
    ContinueCheck();
}

void TSpellingDialogForm::IgnoreAllBtnClick()
{
    const qint32 lexId = FMoteur->SSCE_GetLexId(nullptr);
    if (lexId >= 0)
        FMoteur->SSCE_AddToLex(FMoteur->SSCE_GetSid(), lexId, ToAnsi(ProblemWordEdit->text()), 'i',
                               QByteArray());
    // The cursor has not moved: the same word is looked up again, this time with the lexicon entry
    // just added.
    ContinueCheck();
}

// Changes no text itself. It stores the pair in the lexicon and leaves the replacing, and telling
// the owner, to the automatic branch of ContinueCheck. With an empty replacement nothing is
// stored.
void TSpellingDialogForm::ChangeAllBtnClick()
{
    if (!ChangeToEdit->text().isEmpty()) {
        const qint32 lexId = FMoteur->SSCE_GetLexId(nullptr);
        if (lexId >= 0)
            FMoteur->SSCE_AddToLex(FMoteur->SSCE_GetSid(), lexId, ToAnsi(ProblemWordEdit->text()), 'A',
                                   ToAnsi(ChangeToEdit->text()));
    }
    ContinueCheck();
}

void TSpellingDialogForm::ChangeBtnClick()
{
    const QByteArray nouveau = ToAnsi(ChangeToEdit->text());
    if (!nouveau.isEmpty()) {
        // The cursor stays at the start of the new word, so the operator's replacement is itself
        // checked, unlike an automatic one.
        if (FMoteur->SSCE_ReplaceStringWord(FMoteur->SSCE_GetSid(), str, stringSize, cursor, nouveau) >= 0)
            PasseChangement(cursor, static_cast<int>(ToAnsi(ProblemWordEdit->text()).size()),
                            ChangeToEdit->text());
    } else {
        QByteArray supprime;
        const qint32 p = FMoteur->SSCE_DelStringWord(FMoteur->SSCE_GetSid(), str, cursor, supprime);
        // A refused deletion keeps the cursor: taking the failure code as an
        // offset would send the check back before the text.
        if (p >= 0) {
            cursor = p;
            // Position and length come from the engine's answer, not from the word on show: if it
            // removed 4 characters at 13, the owner gets 13, 4 and an empty text.
            PasseChangement(p, static_cast<int>(supprime.size()), QString());
        }
    }
    ContinueCheck();
}

void TSpellingDialogForm::SuggestBtnClick()
{
    // The wider search lasts for this word only: from a depth of 20, two clicks reach 40.
    suggestionDepth = static_cast<qint16>(suggestionDepth + 10);
    FillSuggestions();
}

void TSpellingDialogForm::AddBtnClick()
{
    if (!FMoteur->SSCE_GetSelUserLexFile().isEmpty())
        FMoteur->SSCE_AddToLex(FMoteur->SSCE_GetSid(), 1, ToAnsi(ProblemWordEdit->text()), 'i', QByteArray());
    ContinueCheck();
}

void TSpellingDialogForm::CancelBtnClick()
{
    FinVerification(true);
}

void TSpellingDialogForm::SuggestionsListClick()
{
    if (QListWidgetItem* it = SuggestionsList->currentItem())
        ChangeToEdit->setText(it->text());
}

void TSpellingDialogForm::SuggestionsListDblClick()
{
    if (!SuggestionsList->currentItem())
        return;
    // ChangeBtnClick reads the field and not the list, so the row must be copied first or the
    // field's former text would be used.
    SuggestionsListClick();
    ChangeBtnClick();
}

void TSpellingDialogForm::FinVerification(bool parTerminer)
{
    // Nothing is lost by clearing the work copy, as the owner was told of each change when it was
    // made. It is done before the callback, which finds the window hidden and Texte() empty.
    str.clear();
    stringSize = 0;
    hide();
    if (parTerminer || !OnGetCheckText)
        return;
    void* suivant = nullptr;
    QString texte;
    bool annule = false;
    // FData identifies the text just finished; the owner puts the next one's own pointer in
    // suivant, which Check stores as the new FData.
    OnGetCheckText(*this, suivant, FData, texte, annule);
    // An owner that neither cancels nor gives a text would have the empty
    // text checked again and again.
    if (annule || texte.isEmpty())
        return;
    // Calls nest here: a next text with nothing to report comes back to this method, until a word
    // is shown or the owner stops.
    Check(texte, suivant);
}

#pragma once
// Small page-script functions that act on the page form: a popup window for
// a question, clearing dependent fields, adding, editing and deleting
// repeated items, sending a mail once, showing and hiding layers, and the
// animated companion agent.
class TStringList;

void GenJvsFenetrePopup(TStringList& Script);
void GenJvsClearElements(TStringList& Script);
// `NoSubmit`: the function only sets the fields, the caller posts the form.
void GenJvsAddIndiv(TStringList& Script, bool NoSubmit);
void GenJvsEditIndiv(TStringList& Script, bool NoSubmit);
void GenJvsDelIndiv(TStringList& Script, bool NoSubmit);
void GenJvsTestSendMail(TStringList& Script);
void GenJvsShowHideLayers(TStringList& Script);
void GenJvsCompagnon(TStringList& Script);

// Registers the emitters of the form actions, the control library, the
// table and answer-control checks and the upload popup with the page writer.
void EnregistreEmetteursControles();

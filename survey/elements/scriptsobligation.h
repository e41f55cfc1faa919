#pragma once
// Page-script functions built from the whole document: the designers'
// script conditions per page and the click handling of multiple-choice boxes.
class TLDVNode;
class TLDVPageHTML;
class TStringList;

// The conditions are the document's "TDVConditionJava" elements, each
// bringing its own "TestCondJvs_<index>" function.
void GenJvsTestCond(TStringList& Lines, TLDVNode* Document);
void GenJvsCheckResponses(TStringList& Lines, const TLDVPageHTML& Pages);

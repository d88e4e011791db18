// Control ids of the test dialog template.
#pragma once

#define IDD_TEST 100
#define IDD_TIMER 101
#define IDR_TEST_MENU 200
#define IDC_EDIT_INT 1001
#define IDC_EDIT_TEXT 1002
#define IDC_CHECK 1003
// The two radio ids follow each other, as calls that take a first and last id, such as
// CheckRadioButton, need.
#define IDC_RADIO1 1004
#define IDC_RADIO2 1005
#define IDC_COMBO 1006
#define IDC_LIST 1007
#define IDC_LISTVIEW 1008
#define IDC_SPIN 1009
#define IDC_SLIDER 1010
#define IDC_TAB 1011
#define IDC_PROGRESS 1012
#define IDC_SCROLL 1013
#define IDC_LABEL 1014
#define IDC_BUTTON 1015
// Ids 1015 to 1017 make a range of three.
#define IDC_BUTTON_LAST 1017
#define IDC_GROUP 1018
#define ID_MENU_FIRST 40001
#define ID_MENU_SECOND 40002

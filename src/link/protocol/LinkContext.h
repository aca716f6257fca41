#pragma once

class Clock;
class Console;
class ModCOMM;
class Prompts;
struct Globals;

// What every command sender works with: the shared record, the serial module
// (its commPort() is the port every exchange uses), the clock every pause goes
// through, and the console and prompts of the window that sends.
struct LinkContext {
    Globals& globals;
    ModCOMM& comm;
    Clock& clock;
    Console& console;
    Prompts& prompts;
};

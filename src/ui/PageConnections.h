#pragma once
// The running game's connections from the world and the tasks to the pages: the world opens a
// building's page by name, and a task's "go" flies the camera to its building and opens the
// page there (with the task attached for the upgrade page). Made by the page manager when the
// game is built; they go with the game's runtime.

void ConnectPageHooks();

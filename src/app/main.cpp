// The game program. Start-up grows here as the shell lands.
int main()
{
  return 0;
}
